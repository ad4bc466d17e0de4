#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace engine {

// Writes every log entry, one timestamped line each, to a file for as long as it lives. When the file
// would pass `limitBytes`, it becomes "<name>.1" (the older ones move up to "<name>.<keep>", the
// oldest goes) and a new file starts. A file that cannot be opened or written is reported once on
// stderr and the program goes on without it.
class LogFile {
public:
    static constexpr std::uintmax_t DefaultLimitBytes = 4u << 20;
    static constexpr int DefaultKeep = 2;

    explicit LogFile(std::filesystem::path path, std::uintmax_t limitBytes = DefaultLimitBytes, int keep = DefaultKeep);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    const std::filesystem::path& path() const { return filePath; }
    // Writes one line as the log does (for the entries raised before the file existed, say).
    void Write(std::string_view type, std::string_view message);

private:
    bool Open();
    void Rotate();

    std::filesystem::path filePath;
    std::uintmax_t limit;
    int keep;
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::uintmax_t size = 0;
    bool failed = false;
    int subscription = 0;
};

} // namespace engine
