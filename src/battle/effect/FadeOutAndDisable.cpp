/*
 * Counts a delay and then a fade, drifting the sprite downwards all the while, and deactivates the
 * object at the end; OnEnable resets both counts, so showing it again replays the whole course.
 */
#include "battle/effect/FadeOutAndDisable.h"

#include "battle/flow/InGameData.h"
#include "common/MyTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void FadeOutAndDisable::OnEnable() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    isFading = false;
    fadeTimer = delayTimer = 0.0f;
    SetAlpha(1.0f);
}

void FadeOutAndDisable::Update() {
    const float drift = engine::Time::deltaTime() * MyTime::TimeScale() * InGameData::Instance().scrollSpeed;
    transform()->SetPosition(transform()->position() + engine::Vector3::down * drift);
    if (!isFading) {
        delayTimer += engine::Time::deltaTime();
        isFading = delayTimer >= delayBeforeFade;
        return;
    }
    fadeTimer += engine::Time::deltaTime();
    // Passing this test means fadeDuration is above 0, so the division holds; 0.5 s of 2 s gives
    // alpha 0.75.
    if (fadeTimer < fadeDuration) {
        SetAlpha(1.0f - engine::Mathf::Min(fadeTimer / fadeDuration, 1.0f));
        return;
    }
    SetAlpha(0.0f);
    gameObject()->SetActive(false);
}

void FadeOutAndDisable::SetAlpha(float alpha) {
    if (spriteRenderer) spriteRenderer->color.a = alpha;
}
