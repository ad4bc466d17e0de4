/*
 * Works out the length, sample rate and channel count of a sound from its file headers, without
 * decoding samples. The loader hands the file's bytes to FromFile, which tries the WAV reader and
 * then the Ogg Vorbis reader. Each reader gives nothing for bytes it does not accept, and only
 * when both do so is an error logged and null returned.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

struct Facts {
    double seconds;
    int frequency;
    int channels;
};

// Reads a little-endian number from its highest byte down: 44 AC 00 00 in hex gives 44100. The
// caller must have checked that the bytes lie inside the span.
std::uint32_t Little(std::span<const std::uint8_t> b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + i];
    return v;
}

// The length is checked first, so a tag that would run past the end is false and nothing is read
// there.
bool Tag(std::span<const std::uint8_t> b, size_t at, std::string_view tag) {
    return at + tag.size() <= b.size() && std::equal(tag.begin(), tag.end(), b.begin() + at);
}

// RIFF chunks: "fmt " gives the rate and the bytes per second, "data" the sample bytes.
std::optional<Facts> Wav(std::span<const std::uint8_t> b) {
    if (!Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return std::nullopt;
    std::uint32_t byteRate = 0, rate = 0, channels = 0;
    // Chunks follow the 12-byte file header, each with a 4-byte tag and a 4-byte size. A chunk of
    // odd size has a pad byte after it, so a size of 5 moves on by 14.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Little(b, at + 4, 4);
        if (Tag(b, at, "fmt ") && size >= 16 && at + 8 + 16 <= b.size()) {
            channels = Little(b, at + 10, 2);
            rate = Little(b, at + 12, 4);
            byteRate = Little(b, at + 16, 4);
        } else if (Tag(b, at, "data")) {
            // The length needs the byte rate, so "fmt " has to come before "data".
            if (byteRate == 0 || rate == 0 || channels == 0) return std::nullopt;
            // A cut-off file can claim more sample bytes than it holds; only those present count.
            // 176400 bytes at 88200 bytes per second make 2 seconds.
            const std::uint64_t available = std::min<std::uint64_t>(size, b.size() - (at + 8));
            return Facts{double(available) / byteRate, int(rate), int(channels)};
        }
        // In 64 bits: a chunk size near 2^32 must not wrap around to a step of nothing.
        at += 8 + std::size_t{size} + (size & 1);
    }
    return std::nullopt;
}

// Ogg Vorbis: the identification header gives the rate; the last page's granule position is the
// number of samples.
std::optional<Facts> Vorbis(std::span<const std::uint8_t> b) {
    // Room for a page header with one segment entry and the 30-byte identification packet. It also
    // keeps the subtraction in the page search below from wrapping.
    if (!Tag(b, 0, "OggS") || b.size() < 28 + 30) return std::nullopt;
    const size_t segments = b[26];
    const size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || !Tag(b, packet + 1, "vorbis")) return std::nullopt;
    const int channels = b[packet + 11];
    const std::uint32_t rate = Little(b, packet + 12, 4);
    if (rate == 0 || channels == 0) return std::nullopt;
    // Starts at the last offset where a 27-byte page header still fits and goes back, so the first
    // match is the last page and its fields can be read.
    for (size_t at = b.size() - 27 + 1; at-- > 0;) {
        if (!Tag(b, at, "OggS")) continue;
        // The position is a 64-bit number read as two halves. 96000 samples at 48000 per second
        // make 2 seconds.
        const std::uint64_t granule = std::uint64_t(Little(b, at + 10, 4)) << 32 | Little(b, at + 6, 4);
        return Facts{double(granule) / rate, int(rate), channels};
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::span<const std::uint8_t> bytes, std::string name,
                                               std::string_view source) {
    std::optional<Facts> facts = Wav(bytes);
    if (!facts) facts = Vorbis(bytes);
    if (!facts) {
        Debug::LogError("Audio clip '" + std::string(source) + "': not a readable WAV or Ogg Vorbis file");
        return nullptr;
    }
    auto clip = Create(std::move(name), static_cast<float>(facts->seconds));
    clip->frequency = facts->frequency;
    clip->channels = facts->channels;
    clip->path = std::string(source);
    return clip;
}

// Returns a value so that the header's constant can be initialised by calling it.
bool detail::RegisterAudioClipLoader() {
    Resources::RegisterLoader<AudioClip>({"wav", "ogg"}, [](const ResourceFile& file) -> std::shared_ptr<AudioClip> {
        const std::optional<std::string> bytes = file.ReadAll();
        if (!bytes) return nullptr;
        // The file itself, which the sound backend reads the samples from.
        return AudioClip::FromFile({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, file.name,
                                   file.file.string());
    });
    return true;
}

} // namespace engine
