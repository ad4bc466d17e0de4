/*
 * Stands in for a real output by noting what it is asked to do. Each call goes into a ring of
 * fixed length, while a list sorted by voice number holds what plays now. Starts are also counted
 * per clip, so those counts outlast the ring's older entries.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

void RecordingAudioBackend::Record(Kind kind, int voice, std::string_view clip, float volume, bool loop) {
    // The ring grows one slot at a time up to Kept. After it wraps, or after Clear, existing slots
    // are filled again.
    if (next == ring.size()) ring.emplace_back();
    Call& call = ring[next];
    call.kind = kind;
    call.voice = voice;
    call.clip.assign(clip);
    call.volume = volume;
    call.loop = loop;
    next = (next + 1) % Kept;
    written = std::min(written + 1, Kept);
}

// The pointer goes into the list, so it holds only until a voice is added or removed.
std::pair<int, RecordingAudioBackend::Voice>* RecordingAudioBackend::Find(int voice) {
    auto found = std::lower_bound(playing.begin(), playing.end(), voice,
                                  [](const std::pair<int, Voice>& v, int number) { return v.first < number; });
    return found != playing.end() && found->first == voice ? &*found : nullptr;
}

void RecordingAudioBackend::Start(int voice, const AudioClip& clip, float volume, bool loop) {
    Record(Kind::Start, voice, clip.name, volume, loop);
    // Looks the name up without building a string; one is stored only for a clip not counted
    // before.
    auto counted = starts.find(std::string_view(clip.name));
    if (counted == starts.end()) counted = starts.emplace(clip.name, 0).first;
    ++counted->second;
    // A number that already plays is replaced in place, so it has one entry at most.
    if (std::pair<int, Voice>* known = Find(voice)) {
        known->second = {clip.name, volume, loop};
    } else if (playing.empty() || playing.back().first < voice) {
        playing.push_back({voice, {clip.name, volume, loop}});
    } else {
        // A number lower than the last goes in at its sorted place, which the binary search in
        // Find relies on.
        auto at = std::lower_bound(playing.begin(), playing.end(), voice,
                                   [](const std::pair<int, Voice>& v, int number) { return v.first < number; });
        playing.insert(at, {voice, {clip.name, volume, loop}});
    }
}

void RecordingAudioBackend::SetVolume(int voice, float volume) {
    std::pair<int, Voice>* found = Find(voice);
    Record(Kind::SetVolume, voice, found ? std::string_view(found->second.clip) : std::string_view(), volume, false);
    if (found) found->second.volume = volume;
}

void RecordingAudioBackend::Stop(int voice) {
    std::pair<int, Voice>* found = Find(voice);
    // Recorded before the erase, because the clip's name is read from the entry. An unknown voice
    // is recorded with an empty name.
    Record(Kind::Stop, voice, found ? std::string_view(found->second.clip) : std::string_view(), 0, false);
    if (found) playing.erase(playing.begin() + (found - playing.data()));
}

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::calls() const {
    std::vector<Call> ordered;
    ordered.reserve(written);
    // The oldest call lies `written` slots behind `next`. With next at 5, a full ring starts at
    // slot 5, and one with 5 calls starts at slot 0.
    const std::size_t first = (next + Kept - written) % Kept;
    for (std::size_t i = 0; i < written; ++i)
        ordered.push_back(ring[(first + i) % Kept]);
    return ordered;
}

std::map<int, RecordingAudioBackend::Voice> RecordingAudioBackend::voices() const {
    return {playing.begin(), playing.end()};
}

int RecordingAudioBackend::Playing(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(playing.begin(), playing.end(), [&](const auto& v) { return v.second.clip == clip; }));
}

int RecordingAudioBackend::Starts(std::string_view clip) const {
    const auto counted = starts.find(clip);
    return counted == starts.end() ? 0 : counted->second;
}

// Forgets the calls and counts but not the voices, which still play.
void RecordingAudioBackend::Clear() {
    next = 0;
    written = 0;
    starts.clear();
}

} // namespace engine
