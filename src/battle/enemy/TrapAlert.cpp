/*
 * Counts game time from each enabling and deactivates its object at showTime.
 */
#include "battle/enemy/TrapAlert.h"

#include "battle/core/GameTime.h"
#include "engine/core/GameObject.h"

void TrapAlert::OnEnable() {
    shown = 0.0f;
}

void TrapAlert::Update() {
    shown += GameDeltaTime();
    if (shown >= showTime) gameObject()->SetActive(false);
}
