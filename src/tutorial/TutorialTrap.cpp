/*
 * Drives the cannon from one timer, delay: Update adds the frame time, plays the animation once
 * delay passes waitTime and moves the active projectile, while Trap puts the projectile back at
 * the cannon and restarts the timer from delayTime.
 */
#include "tutorial/TutorialTrap.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void TutorialTrap::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    colr = {1.0f, 0.0f, 0.0f, 0.0f};
    SetLineAlpha(0.0f);
}

void TutorialTrap::OnEnable() {
    if (trapObject) trapObject->SetActive(false);
    delay = delayTime;
}

void TutorialTrap::Update() {
    const float frameTime = engine::Time::deltaTime();
    delay += frameTime;
    if (delay > waitTime) {
        if (animator) animator->Play("cannon");
        delay = 0.0f;
        SetLineAlpha(0.0f);
    }
    // With a waitTime of 2 the line shows from 1 second at alpha 0.5; the zero check guards the
    // division.
    if (waitTime > 0.0f && delay >= waitTime * 0.5f) SetLineAlpha(delay / waitTime);
    if (engine::GameObject* shot = trapObject.get(); shot && shot->activeSelf()) {
        engine::Transform* t = shot->transform();
        t->SetPosition(t->position() + t->up() * (speed * frameTime));
    }
}

void TutorialTrap::Trap() {
    delay = delayTime;
    if (engine::GameObject* shot = trapObject.get()) {
        shot->transform()->SetPosition(transform()->position());
        shot->SetActive(true);
    }
}

void TutorialTrap::SetLineAlpha(float alpha) {
    colr.a = alpha;
    if (spriteRendererLine) spriteRendererLine->color = colr;
}
