/*
 * Adds up frame time while enabled and deactivates its object once offTime is exceeded; enabling
 * it or calling SetOff restarts the count at zero.
 */
#include "battle/effect/ObjectDelOff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void ObjectDelOff::OnEnable() {
    delay = 0.0f;
}

void ObjectDelOff::Update() {
    delay += engine::Time::deltaTime();
    if (delay <= offTime) return;
    delay = 0.0f;
    gameObject()->SetActive(false);
}

void ObjectDelOff::SetOff(float _offTime) {
    offTime = _offTime;
    SetOff();
}

void ObjectDelOff::SetOff() {
    delay = 0.0f;
    gameObject()->SetActive(true);
}
