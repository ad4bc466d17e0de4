#include "gameserver/Database.h"

#include "gameserver/EmptyDatabase.h"
#include "gameserver/Schema.h"
#include "gameserver/SqlError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace gameserver {

namespace {

[[noreturn]] void CannotWrite(const std::filesystem::path& path, int error) {
    throw SqlError(SqlError::Kind::Failure, "cannot write the database " + path.string() + ": " + std::strerror(error));
}

// The file of a new database (EmptyDatabase) at `path`, written out and made lasting on disk.
void WriteEmpty(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) CannotWrite(path, errno);
    bool written = ::ftruncate(fd, EmptyDatabase::Size) == 0;
    for (std::size_t run = 0; written && run < EmptyDatabase::RunCount; ++run) {
        std::string_view bytes = EmptyDatabase::Runs[run].bytes;
        off_t offset = EmptyDatabase::Runs[run].offset;
        while (written && !bytes.empty()) {
            const ssize_t count = ::pwrite(fd, bytes.data(), bytes.size(), offset);
            written = count > 0;
            if (written) {
                bytes.remove_prefix(static_cast<std::size_t>(count));
                offset += count;
            }
        }
    }
    written = written && ::fdatasync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!written) CannotWrite(path, error);
}

// A new database is written beside its final name (the file Schema::Build makes, which the
// program holds: no SQLite work), made lasting with one sync and then renamed into place, so a
// crash leaves either no database or a whole one; a half-written file keeps its scratch name and
// is written again on the next start. The folder is not synced here: the first write syncs it
// with the new WAL file, and until then a lost rename loses an empty database only.
void CreateFresh(const std::filesystem::path& file) {
    std::filesystem::path scratch = file;
    scratch += ".new";
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    WriteEmpty(scratch);
    std::error_code renamed;
    std::filesystem::rename(scratch, file, renamed);
    if (renamed)
        throw SqlError(SqlError::Kind::Failure,
                       "cannot create the database " + file.string() + ": " + renamed.message());
}

} // namespace

Database::Lease::~Lease() {
    if (connection) owner->Return(std::move(connection));
}

Database::Database(std::filesystem::path file, int maxConnections)
    : file(std::move(file)), maxConnections(maxConnections) {
    std::error_code unknown;
    const bool fresh = !std::filesystem::exists(this->file, unknown) && !unknown;
    if (fresh) CreateFresh(this->file);
    auto first = std::make_unique<SqlConnection>(this->file);
    // A file built just now holds the whole schema of this version; any other is checked and
    // given the tables it lacks.
    if (!fresh) Schema::Create(*first);
    idle.push_back(std::move(first));
    opened = 1;
}

Database::Lease Database::Acquire() {
    std::unique_lock lock(mutex);
    returned.wait(lock, [this] { return !idle.empty() || opened < maxConnections; });
    if (!idle.empty()) {
        std::unique_ptr<SqlConnection> connection = std::move(idle.back());
        idle.pop_back();
        return Lease(*this, std::move(connection));
    }
    ++opened;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<SqlConnection>(file));
    } catch (...) {
        std::lock_guard relock(mutex);
        --opened;
        returned.notify_one();
        throw;
    }
}

void Database::Return(std::unique_ptr<SqlConnection> connection) {
    {
        std::lock_guard lock(mutex);
        idle.push_back(std::move(connection));
    }
    returned.notify_one();
}

} // namespace gameserver
