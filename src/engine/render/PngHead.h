#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The head of a PNG file: enough bytes for its header and the text chunks before the image data,
// which say all a sprite needs (the drawing backend reads the pixels from the file when it first
// draws it). None, with an error naming the file, when it cannot be read.
std::optional<std::string> ReadPngHead(const std::filesystem::path& file);

} // namespace engine
