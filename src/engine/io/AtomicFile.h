#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

// Whole-file reads and crash-safe whole-file writes.
class AtomicFile {
public:
    // Writes `bytes` to "<path>.tmp" with permissions `mode`, flushes it to the disk and renames
    // it over `path`, so a reader sees either the old file or the new one, never a part. On
    // failure the old file is left as it was, the error is logged naming the file, and false is
    // returned.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0644);
    // The same through the temporary file `temp` (in the same folder), for files whose names could
    // end in ".tmp" themselves.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                      const std::filesystem::path& temp);

    // What reading a whole file found: nothing at the path, the bytes, or a file that is there but
    // cannot be read (no permission, an I/O error, not a regular file), which the caller must not
    // take for a missing one.
    struct ReadResult {
        enum class State { Missing, Read, Unreadable };
        State state = State::Missing;
        std::string bytes;
        // Why an existing file could not be read.
        std::string error;

        bool Missing() const { return state == State::Missing; }
        bool Unreadable() const { return state == State::Unreadable; }
    };
    static ReadResult ReadFile(const std::filesystem::path& path);

    // The whole file; none when it does not exist or cannot be read (the latter is logged).
    static std::optional<std::string> Read(const std::filesystem::path& path);

    static std::filesystem::path TempPathFor(const std::filesystem::path& path);
};

} // namespace engine
