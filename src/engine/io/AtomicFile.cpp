/*
 * Replaces whole files so that an interrupted write leaves the old content in place, and reads
 * whole files back. A write goes through a temporary file in a fixed order: fill it, sync it,
 * close it, rename it over the target, then sync the folder. A read keeps a missing file apart
 * from one that exists but cannot be read, so a caller can tell whether saving would destroy
 * something.
 */
#include "engine/io/AtomicFile.h"

#include "engine/core/Debug.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

bool Fail(const std::filesystem::path& path, const char* step, int fd, const std::filesystem::path& temp) {
    // Saved first, because close and unlink may overwrite errno. An fd of -1 tells that the file
    // is already closed.
    int error = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    Debug::LogError("Could not write " + path.string() + " (" + step + "): " + std::strerror(error));
    return false;
}

} // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + ".tmp");
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
    return Write(path, bytes, mode, TempPathFor(path));
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                       const std::filesystem::path& temp) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        // Nothing of ours to remove when the temporary path could not even be opened.
        Debug::LogError("Could not write " + path.string() + " (open): " + std::strerror(errno));
        return false;
    }
    // The umask or an earlier file may have left other permissions.
    if (::fchmod(fd, mode) != 0) return Fail(path, "chmod", fd, temp);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    // write may take fewer bytes than asked: of 100 it may take 60, and the next round sends the
    // remaining 40.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return Fail(path, "write", fd, temp);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // Synced before the rename; otherwise a power loss could leave the new name leading to data
    // that had not reached the disk.
    if (::fsync(fd) != 0) return Fail(path, "fsync", fd, temp);
    if (::close(fd) != 0) return Fail(path, "close", -1, temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) return Fail(path, "rename", -1, temp);
    // A bare name such as "prefs.json" has no parent, so its folder is the current one. Syncing
    // the folder makes the rename itself durable; the new file is already in place by then, so a
    // failure here does not change the result.
    std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

AtomicFile::ReadResult AtomicFile::ReadFile(const std::filesystem::path& path) {
    ReadResult result;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A name that leads nowhere is a missing file; any other failure to look at it is not.
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.state = ReadResult::State::Unreadable;
        result.error = std::strerror(errno);
        return result;
    }
    // Assumed until the end of the file is reached, so the early returns below only add the
    // reason.
    result.state = ReadResult::State::Unreadable;
    if (!S_ISREG(info.st_mode)) {
        result.error = "not a regular file";
        return result;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    char buffer[65536];
    while (true) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = std::strerror(errno);
            ::close(fd);
            // Drops the chunks already read, so a partial file cannot pass for its content.
            result.bytes.clear();
            return result;
        }
        if (got == 0) break;
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    result.state = ReadResult::State::Read;
    return result;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    ReadResult read = ReadFile(path);
    if (read.Unreadable()) Debug::LogError("Could not read " + path.string() + ": " + read.error);
    if (read.state != ReadResult::State::Read) return std::nullopt;
    return std::move(read.bytes);
}

} // namespace engine
