#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

// One named clip of the sound data.
struct SoundInfo {
    std::shared_ptr<engine::AudioClip> soundFile;
    // The name callers play it by.
    std::string soundName;
};
