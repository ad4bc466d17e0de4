/*
 * Encodes an ARGB8888 surface as a PNG in memory, then writes it to disk in one go. Write checks
 * the compressor and the surface, which Encode relies on, and opens the file only after encoding
 * succeeded, so a failed encoding leaves an existing file alone. Encode fills `rows`, packs them
 * into `compressed` and assembles `file` through Chunk; these buffers are reused by the next
 * picture.
 */
#include "engine/backend/PngWriter.h"

#include <SDL.h>
#include <libdeflate.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Most significant byte first, as PNG wants: 258 becomes 0, 0, 1, 2.
void PutBig(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

} // namespace

// Level 1 favours speed over size. The allocation can fail, which Write reports.
PngWriter::PngWriter() : compressor(libdeflate_alloc_compressor(1)) {}

PngWriter::~PngWriter() {
    if (compressor) libdeflate_free_compressor(compressor);
}

void PngWriter::Chunk(const char* type, const std::uint8_t* data, std::size_t size) {
    PutBig(file, static_cast<std::uint32_t>(size));
    // The checksum covers the type and data but not the length, so it starts here and spans size +
    // 4 bytes.
    const std::size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data, data + size);
    PutBig(file, libdeflate_crc32(0, file.data() + start, size + 4));
}

bool PngWriter::Encode(const SDL_Surface& surface) {
    const auto width = static_cast<std::size_t>(surface.w), height = static_cast<std::size_t>(surface.h);
    // One filter byte, then four per pixel: a width of 2 gives 9.
    const std::size_t stride = 1 + 4 * width;
    rows.resize(stride * height);
    // 0xAARRGGBB words to the bytes R, G, B, A (SDL's ABGR8888) after each row's filter byte: none.
    if (SDL_ConvertPixels(surface.w, surface.h, SDL_PIXELFORMAT_ARGB8888, surface.pixels, surface.pitch,
                          SDL_PIXELFORMAT_ABGR8888, rows.data() + 1, static_cast<int>(stride)) != 0)
        return false;
    // Set explicitly, since a reused buffer can hold an earlier picture's bytes here.
    for (std::size_t y = 0; y < height; ++y)
        rows[y * stride] = 0;
    compressed.resize(libdeflate_zlib_compress_bound(compressor, rows.size()));
    // Shrinks the worst-case buffer to the real size; a failed compression returns 0 and leaves it
    // empty.
    compressed.resize(
        libdeflate_zlib_compress(compressor, rows.data(), rows.size(), compressed.data(), compressed.size()));
    if (compressed.empty()) return false;

    std::vector<std::uint8_t> header;
    PutBig(header, static_cast<std::uint32_t>(width));
    PutBig(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits a channel, RGBA, deflate, no filter set, not interlaced
    file.assign(Signature.begin(), Signature.end());
    Chunk("IHDR", header.data(), header.size());
    Chunk("IDAT", compressed.data(), compressed.size());
    Chunk("IEND", nullptr, 0);
    return true;
}

bool PngWriter::Write(const SDL_Surface& surface, const std::string& path, std::string& error) {
    if (!compressor) {
        error = "no compressor";
        return false;
    }
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 || surface.w <= 0 || surface.h <= 0) {
        error = "not an ARGB8888 picture";
        return false;
    }
    if (!Encode(surface)) {
        error = "the picture cannot be encoded";
        return false;
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (!written) error = std::strerror(errno);
    // Closing flushes buffered data and can fail too; an earlier write error is kept.
    if (std::fclose(out) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    if (!written) std::remove(path.c_str());
    return written;
}

} // namespace engine
