#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A sound's facts: its name and length. Shared asset; the samples stay in their file until played.
class AudioClip {
public:
    std::string name;
    float length = 0; // seconds
    int frequency = 44100;
    int channels = 1;
    std::string path; // the file the samples come from, empty when made in code
    // The WAV or Ogg file itself when it lives in memory, as an asset of a bundle does (`path` then only
    // names it); null when the file at `path` is read.
    std::shared_ptr<const std::string> data;

    static std::shared_ptr<AudioClip> Create(std::string name, float length);
    // The length from a WAV (RIFF, PCM) or Ogg Vorbis file; none (with an error naming `source`)
    // when the file is neither or is damaged.
    static std::shared_ptr<AudioClip> FromFile(std::span<const std::uint8_t> bytes, std::string name,
                                               std::string_view source);
};

namespace detail {
// Registers the WAV and Ogg loader with Resources; run by every program that includes this header.
bool RegisterAudioClipLoader();
inline const bool audioClipLoaderRegistered = RegisterAudioClipLoader();
} // namespace detail

} // namespace engine
