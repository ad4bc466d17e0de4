/*
 * Forwards the static volume calls to the current engine's audio system, which holds the value.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() {
    return AudioSystem::Current().masterVolume();
}

void AudioListener::SetVolume(float volume) {
    AudioSystem::Current().SetMasterVolume(volume);
}

} // namespace engine
