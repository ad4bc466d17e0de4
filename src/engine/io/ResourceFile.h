#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The packaged file a resource loader is given: the resource path it was asked for ("Data/XML/
// Hero"), its name (the last part, "Hero") and the file found for it.
struct ResourceFile {
    std::string path;
    std::string name;
    std::filesystem::path file;

    // The whole file; none when it cannot be read (logged).
    std::optional<std::string> ReadAll() const;
};

} // namespace engine
