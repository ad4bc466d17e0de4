#include "battle/TrapAlert.h"

#include "battle/BattleClock.h"
#include "engine/core/GameObject.h"

void TrapAlert::OnEnable() {
    shown = 0.0f;
}

void TrapAlert::Update() {
    shown += BattleClock::GameFrame();
    if (shown >= showTime) gameObject()->SetActive(false);
}
