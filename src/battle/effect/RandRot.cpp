/*
 * Overwrites rotObj's rotation at each enable and does nothing when none is set.
 */
#include "battle/effect/RandRot.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"

void RandRot::OnEnable() {
    if (!rotObj) return;
    rotObj->SetRotation(engine::Quaternion::Euler({0.0f, 0.0f, static_cast<float>(engine::Random::Range(0, 360))}));
}
