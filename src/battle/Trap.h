#pragma once

#include "battle/UnitBase.h"

// A field trap: comes down with the scroll, fires on its own timer and soaks up the squad's shots.
class Trap : public UnitBase {
public:
    void Awake() override;
};
