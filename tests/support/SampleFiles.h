#pragma once

#include <cstdint>
#include <string>

namespace engine::test {

// The bytes of small media files for tests of asset loading.
class SampleFiles {
public:
    // A PNG signature and header of the given size (all that sprites read of a picture).
    static std::string PngHeader(unsigned char width, unsigned char height) {
        return "\x89PNG\r\n\x1A\n" + std::string("\0\0\0\x0DIHDR\0\0\0", 11) + static_cast<char>(width) +
               std::string("\0\0\0", 3) + static_cast<char>(height) + std::string("\x08\x06\0\0\0", 5);
    }

    // A mono 16-bit WAV of `samples` samples at 8000 Hz, every sample byte `fill`.
    static std::string Wav(int samples, char fill = '\0') {
        const std::uint32_t size = static_cast<std::uint32_t>(samples) * 2;
        return "RIFF" + Little(36 + size, 4) + "WAVEfmt " + Little(16, 4) + Little(1, 2) + Little(1, 2) +
               Little(8000, 4) + Little(16000, 4) + Little(2, 2) + Little(16, 2) + "data" + Little(size, 4) +
               std::string(size, fill);
    }

private:
    static std::string Little(std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>(value >> (8 * i) & 0xFF);
        return out;
    }
};

} // namespace engine::test
