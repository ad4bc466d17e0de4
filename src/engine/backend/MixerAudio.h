#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: each voice (a source's clip or one of its one-shots) plays on a
// channel of its own, more channels are made when all are busy, and volume changes apply to the
// playing channel at once. Clips are read from their files (WAV or Ogg) once. Without an audio
// device, or for a clip with no readable file, voices are silent and nothing fails.
class MixerAudio : public AudioBackend {
public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool hasDevice() const { return open; }
    // The channel a voice sounds on, or -1 (silent or ended).
    int ChannelOf(int voice) const;

    void Start(int voice, const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;

private:
    Mix_Chunk* Chunk(const AudioClip& clip);
    int PlayOnFreeChannel(Mix_Chunk* chunk, bool loop);

    bool open = false;
    std::map<std::string, Mix_Chunk*> chunks; // by file; null when unreadable
    std::map<int, int> channelOfVoice;
    std::map<int, int> voiceOnChannel;
};

} // namespace engine
