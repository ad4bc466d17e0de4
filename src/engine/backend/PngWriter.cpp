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

void PutBig(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

} // namespace

PngWriter::PngWriter() : compressor(libdeflate_alloc_compressor(1)) {}

PngWriter::~PngWriter() {
    if (compressor) libdeflate_free_compressor(compressor);
}

void PngWriter::Chunk(const char* type, const std::uint8_t* data, std::size_t size) {
    PutBig(file, static_cast<std::uint32_t>(size));
    const std::size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data, data + size);
    PutBig(file, libdeflate_crc32(0, file.data() + start, size + 4));
}

void PngWriter::Encode(const SDL_Surface& surface) {
    const auto width = static_cast<std::size_t>(surface.w), height = static_cast<std::size_t>(surface.h);
    const std::size_t stride = 1 + 4 * width;
    rows.resize(stride * height);
    for (std::size_t y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                         y * static_cast<std::size_t>(surface.pitch));
        std::uint8_t* out = rows.data() + y * stride;
        *out++ = 0; // no filter
        for (std::size_t x = 0; x < width; ++x, out += 4) {
            // 0xAARRGGBB to the bytes R, G, B, A.
            const Uint32 p = in[x];
            const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                          static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
            std::memcpy(out, rgba, 4);
        }
    }
    compressed.resize(libdeflate_zlib_compress_bound(compressor, rows.size()));
    compressed.resize(
        libdeflate_zlib_compress(compressor, rows.data(), rows.size(), compressed.data(), compressed.size()));

    std::vector<std::uint8_t> header;
    PutBig(header, static_cast<std::uint32_t>(width));
    PutBig(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits a channel, RGBA, deflate, no filter set, not interlaced
    file.assign(Signature.begin(), Signature.end());
    Chunk("IHDR", header.data(), header.size());
    Chunk("IDAT", compressed.data(), compressed.size());
    Chunk("IEND", nullptr, 0);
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
    Encode(surface);
    if (compressed.empty()) {
        error = "the picture does not compress";
        return false;
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (!written) error = std::strerror(errno);
    if (std::fclose(out) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    if (!written) std::remove(path.c_str());
    return written;
}

} // namespace engine
