/*
 * Ages a number by frame time, lifts it mid-life and hides it at the end; OnDisable zeroes the age
 * so a reused text waits again.
 */
#include "battle/effect/DamageText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void DamageText::Update() {
    const float step = engine::Time::deltaTime();
    delay += step;
    if (delay > RiseFrom && delay < HideAfter) {
        transform()->SetPosition(transform()->position() + engine::Vector3::up * (RiseSpeed * step));
    } else if (delay > HideAfter) {
        gameObject()->SetActive(false);
    }
}

void DamageText::OnDisable() {
    delay = 0.0f;
}
