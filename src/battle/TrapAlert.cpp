#include "battle/TrapAlert.h"

#include "common/MyTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void TrapAlert::OnEnable() {
    shown = 0.0f;
}

void TrapAlert::Update() {
    shown += engine::Time::deltaTime() * MyTime::TimeScale();
    if (shown >= showTime) gameObject()->SetActive(false);
}
