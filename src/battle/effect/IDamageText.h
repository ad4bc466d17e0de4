#pragma once

#include "engine/core/Vector3.h"

// The floating damage numbers of the battle.
class IDamageText {
public:
    virtual ~IDamageText() = default;

    // A number at about `pt`: green above 0, red below; nothing when no text is free.
    virtual void ShowDamage(float d, engine::Vector3 pt) = 0;
};
