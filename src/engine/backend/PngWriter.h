#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;
struct libdeflate_compressor;

namespace engine {

// Writes ARGB8888 pictures as 8-bit RGBA PNG files: rows unfiltered, deflated at libdeflate's
// fastest level (about a fifth of the time libpng's default takes, files about as large). Keeps
// its buffers from one picture to the next of the same size. Not for use from two threads at once.
class PngWriter {
public:
    PngWriter();
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // False with `error` saying why when the file cannot be written; no half-written file is left.
    bool Write(const SDL_Surface& surface, const std::string& path, std::string& error);

private:
    // The PNG file's bytes for the picture; false when it cannot be converted or compressed.
    bool Encode(const SDL_Surface& surface);
    void Chunk(const char* type, const std::uint8_t* data, std::size_t size);

    libdeflate_compressor* compressor;
    std::vector<std::uint8_t> rows;       // each row: its filter byte, then R, G, B, A per pixel
    std::vector<std::uint8_t> compressed; // the zlib stream of the rows
    std::vector<std::uint8_t> file;
};

} // namespace engine
