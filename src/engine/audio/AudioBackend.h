#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

// Where sound goes: the desktop mixer, or a recording for tests. A voice is one playing sound (a
// source's clip or one of its one-shots), named by a number the audio system hands out.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(int voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
};

} // namespace engine
