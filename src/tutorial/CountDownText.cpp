/*
 * Counts down in frame time and deactivates its own object; enabling it again restarts the count.
 */
#include "tutorial/CountDownText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void CountDownText::SetCount() {
    count = StartCount;
    speed = StartSpeed;
}

void CountDownText::Update() {
    if (count >= 0.0f) count -= engine::Time::deltaTime() * speed;
    if (count < 0.0f) gameObject()->SetActive(false);
}
