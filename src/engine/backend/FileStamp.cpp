/*
 * Reads a file's absolute path, size and modification time in turn, each step only if the previous
 * ones succeeded, so one failure yields no stamp.
 */
#include "engine/backend/FileStamp.h"

namespace engine {

std::optional<FileStamp> FileStamp::Of(const std::filesystem::path& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.file = std::filesystem::absolute(path, error);
    if (!error) stamp.size = std::filesystem::file_size(stamp.file, error);
    if (!error) stamp.written = std::filesystem::last_write_time(stamp.file, error);
    if (error) return std::nullopt;
    return stamp;
}

} // namespace engine
