#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// A file as it stands now: the absolute path that names it from any folder, its size and its
// modification time. Two stamps of one path differ once the file was rewritten or replaced.
struct FileStamp {
    std::filesystem::path file;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;

    // None when the file is not there or cannot be looked at.
    static std::optional<FileStamp> Of(const std::filesystem::path& path);
    bool operator==(const FileStamp&) const = default;
};

} // namespace engine
