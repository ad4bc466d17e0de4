#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

// Ways to leave a path that exists but cannot be read, for tests of what a store does with such a
// file. Permissions do not serve (the tests may run as root), so each is a link: one to a file whose
// reading fails with an I/O error (/proc/self/mem: its first page is never mapped) and one that
// leads to itself.
struct UnreadableFile {
    const char* kind;
    const char* target; // nullptr: the link's own path
};

inline const std::vector<UnreadableFile>& UnreadableFiles() {
    static const std::vector<UnreadableFile> kinds{{"an I/O error", "/proc/self/mem"}, {"a link loop", nullptr}};
    return kinds;
}

// Makes `path` unreadable in that way, replacing whatever was there.
inline void MakeUnreadable(const UnreadableFile& kind, const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::filesystem::create_symlink(kind.target ? std::filesystem::path(kind.target) : path, path);
}

// Where the link at `path` leads, "" when it is no link any more: a store that wrote over the path
// replaced the link with a file.
inline std::string LinkTarget(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path target = std::filesystem::read_symlink(path, error);
    return error ? "" : target.string();
}

} // namespace engine::test
