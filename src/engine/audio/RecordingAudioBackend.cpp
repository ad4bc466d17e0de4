#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

namespace engine {

void RecordingAudioBackend::Start(int voice, const AudioClip& clip, float volume, bool loop) {
    log.push_back({Kind::Start, voice, clip.name, volume, loop});
    playing[voice] = {clip.name, volume, loop};
}

void RecordingAudioBackend::SetVolume(int voice, float volume) {
    auto found = playing.find(voice);
    log.push_back({Kind::SetVolume, voice, found == playing.end() ? std::string() : found->second.clip, volume, false});
    if (found != playing.end()) found->second.volume = volume;
}

void RecordingAudioBackend::Stop(int voice) {
    auto found = playing.find(voice);
    log.push_back({Kind::Stop, voice, found == playing.end() ? std::string() : found->second.clip, 0, false});
    if (found != playing.end()) playing.erase(found);
}

int RecordingAudioBackend::Playing(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(playing.begin(), playing.end(), [&](const auto& v) { return v.second.clip == clip; }));
}

int RecordingAudioBackend::Starts(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const Call& c) { return c.kind == Kind::Start && c.clip == clip; }));
}

} // namespace engine
