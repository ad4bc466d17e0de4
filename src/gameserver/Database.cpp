#include "gameserver/Database.h"

#include "gameserver/Schema.h"
#include "gameserver/SqlError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace gameserver {

namespace {

void SyncFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fdatasync(fd) == 0;
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!synced)
        throw SqlError(SqlError::Kind::Failure,
                       "cannot write the database " + path.string() + ": " + std::strerror(error));
}

// A new database is built beside its final name without a journal or syncs (the schema and the
// switch to WAL mode), written out with one sync and then renamed into place, so a crash leaves
// either no database or a whole one; a half-built file keeps its scratch name and is rebuilt on
// the next start. The folder is not synced here: the first write syncs it with the new WAL file,
// and until then a lost rename loses an empty database only. Creating the file in place in WAL
// mode costs six syncs.
void CreateFresh(const std::filesystem::path& file) {
    std::filesystem::path scratch = file;
    scratch += ".new";
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    {
        SqlConnection connection(scratch, SqlConnection::Mode::Scratch);
        Schema::Create(connection);
        connection.Execute("PRAGMA journal_mode = WAL");
    }
    SyncFile(scratch);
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
