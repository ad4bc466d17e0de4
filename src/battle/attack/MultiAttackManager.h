#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

class Attack;

// The multi-shot group of the MultiAttack type: its shots wait in place, each aiming at its enemy,
// until a release sends every waiting shot off at once, those of another unit's salvo too.
class MultiAttackManager : public engine::Component {
public:
    std::vector<engine::Ref<Attack>> multiList;

    void AddMulti(Attack& attack);
    // The release: one second of frame time (it runs on while the game clock is held), then every
    // waiting shot flies and the list is empty.
    engine::Routine MultiOn();
};
