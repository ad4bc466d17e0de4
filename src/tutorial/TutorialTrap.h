#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

// A cannon of the tutorial scene that fires on a cycle: its warning line fades in over the second
// half of each period, then the "cannon" animation plays and, at its firing moment, Trap() sends the
// projectile along the cannon's up direction.
class TutorialTrap : public engine::Component {
public:
    // Firing period, the cycle timer's value after each shot, and the projectile's speed (units a
    // second); set in the scene.
    float waitTime = 2.0f;
    float delayTime = 0.0f;
    float speed = 6.0f;
    float delay = 0.0f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> trapObject;
    engine::Ref<engine::SpriteRenderer> spriteRendererLine;
    engine::Color colr{1.0f, 0.0f, 0.0f, 0.0f};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // The firing moment of the "cannon" animation.
    void Trap();

private:
    void SetLineAlpha(float alpha);
};
