#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

namespace Orin::VestaPatch {

// Where the login's voice download hands its clips: the game's sound service, bound on the game's
// side. Each registers a clip under its own name; the first registration of a name wins.
class IVoiceRegistry {
public:
    virtual ~IVoiceRegistry() = default;
    // A story voice.
    virtual void SetEventVoice(std::shared_ptr<engine::AudioClip> clip) = 0;
    // A battle or lobby voice.
    virtual void SetInGameVoice(std::shared_ptr<engine::AudioClip> clip) = 0;
};

} // namespace Orin::VestaPatch
