#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;

// One engine's sound: the backend (headless: a recording), the master volume of the listener, and
// the playing sources, whose sounds it ends when their clips have played out (real time).
class AudioSystem : public EngineModule {
public:
    AudioSystem();

    static AudioSystem& Current();

    AudioBackend& backend() { return *output; }
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    float masterVolume() const { return master; }
    void SetMasterVolume(float volume);

    int NewVoice() { return nextVoice++; }
    void Add(AudioSource& source);
    void Remove(AudioSource& source);

    void OnAnimate() override;

private:
    std::unique_ptr<AudioBackend> output;
    std::vector<AudioSource*> sources;
    std::vector<AudioSource*> advancing; // the frame's copy of sources, kept so a frame allocates nothing
    float master = 1;
    int nextVoice = 1;
};

} // namespace engine
