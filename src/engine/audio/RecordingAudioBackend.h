#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The headless backend: records the calls and keeps the level of each voice that plays. The record
// is bounded, so that a long headless run does not grow: the last `Kept` calls in order, and the
// number of starts of every clip since the last Clear.
class RecordingAudioBackend : public AudioBackend {
public:
    static constexpr std::size_t Kept = 1024;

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

    // The last calls (at most Kept), oldest first.
    std::vector<Call> calls() const;
    // The voices playing now, by number.
    std::map<int, Voice> voices() const;
    // How many voices of that clip play now.
    int Playing(std::string_view clip) const;
    // Starts of that clip since the last Clear.
    int Starts(std::string_view clip) const;
    void Clear();

private:
    // Fills the next slot of the ring of calls; its string keeps its storage for the next round.
    void Record(Kind kind, int voice, std::string_view clip, float volume, bool loop);
    // The playing voice of that number, or none.
    std::pair<int, Voice>* Find(int voice);

    std::vector<Call> ring;
    std::size_t next = 0;    // the slot the next call fills
    std::size_t written = 0; // calls recorded since the last Clear, up to Kept
    std::map<std::string, int, std::less<>> starts;
    // Voice numbers only grow, so the list stays sorted by appending.
    std::vector<std::pair<int, Voice>> playing;
};

} // namespace engine
