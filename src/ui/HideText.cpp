/*
 * Adds up frame time while enabled and deactivates its object at the limit.
 */
#include "ui/HideText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void HideText::OnEnable() {
    // Restarts the count for each showing.
    delay = 0.0f;
}

void HideText::Update() {
    delay += engine::Time::deltaTime();
    if (delay >= delayTime) gameObject()->SetActive(false);
}
