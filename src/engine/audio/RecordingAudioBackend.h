#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The headless backend: records every call and keeps the level of each voice that plays.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Kind { Start, SetVolume, Stop };
    struct Call {
        Kind kind;
        int voice;
        std::string clip;
        float volume;
        bool loop;
    };
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
    };

    void Start(int voice, const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;

    const std::vector<Call>& calls() const { return log; }
    // The voices playing now, by number.
    const std::map<int, Voice>& voices() const { return playing; }
    // How many voices of that clip play now.
    int Playing(std::string_view clip) const;
    // Starts of that clip so far.
    int Starts(std::string_view clip) const;
    void Clear() { log.clear(); }

private:
    std::vector<Call> log;
    std::map<int, Voice> playing;
};

} // namespace engine
