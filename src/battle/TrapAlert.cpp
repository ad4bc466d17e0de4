/*
 * Hides its own object after showTime seconds of game time; enabling restarts the count.
 */
#include "battle/TrapAlert.h"

#include "battle/GameTime.h"
#include "engine/core/GameObject.h"

void TrapAlert::OnEnable() {
    shown = 0.0f;
}

void TrapAlert::Update() {
    shown += GameDeltaTime();
    if (shown >= showTime) gameObject()->SetActive(false);
}
