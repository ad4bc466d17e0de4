#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The intro's logo sequence: shows its children one after another, each for `seconds` of frame
// time, then switches its own object off, which tells the intro the logos are over.
class LogoSequence : public engine::Component {
public:
    float seconds = 1.5f;

    void Start() override;

private:
    engine::Routine Play();
};
