#pragma once

#include "engine/core/Component.h"

namespace engine {

// Where sound is heard from; its static volume is the master volume of every source.
class AudioListener : public Component {
public:
    static float volume();
    // Clamped to 0..1; applies at once to what plays.
    static void SetVolume(float volume);
};

} // namespace engine
