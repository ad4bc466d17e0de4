#pragma once

#include "common/EffectSoundTypes.h"
#include "engine/core/Vector3.h"

#include <string>

// The battle's effect sounds, played through the sound channels at a field point.
class BattleSound {
public:
    BattleSound() = delete;

    // The name at `index` of the effect-sound list of `type`; empty when the table has no such entry.
    static std::string Name(EffectSoundTypes type, int index);
    // Plays that entry; an entry the table does not have plays nothing. A hit sound (of a unit, an
    // enemy or a hit or destroy effect) starts at most once a frame.
    static void Play(EffectSoundTypes type, int index, engine::Vector3 pt);
    static void Play(const std::string& soundName, engine::Vector3 pt);
};
