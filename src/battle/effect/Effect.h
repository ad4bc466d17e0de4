#pragma once

#include "battle/attack/Attack.h"
#include "battle/effect/IEffectMotion.h"

// A pooled area hit or effect: an attack object (kind Invincibility, piercing, on its owner's side)
// that damages what it touches. Each frame it runs its motion while that is switched on, else its
// ember jump while one runs, else it drifts down with the field. The jump's speeds are
// displacements per frame.
class Effect : public Attack, public IEffectMotion {
public:
    static constexpr float JumpGravity = -0.6f;
    static constexpr float FieldHalfWidth = 4.0f;
    // Below this vertical speed the jump ends.
    static constexpr float LandSpeed = -0.1f;

    // Run the motion callback every frame; cleared each time the pool hands the effect out.
    bool attackFuncOn = false;
    float g = -0.2f;
    float currentMoveSpeed = 0.15f;
    bool jumpOn = false;
    engine::Vector3 dirY;
    engine::Vector3 dirX;
    float xSpeed = 0.0f;
    float xPosLimit = 0.0f;

    void Update() override;

    void SetAttackFuncOn(bool on) override { attackFuncOn = on; }
    // Starts the ember jump: up at a random speed, a little to the side.
    void SetJump();
    // One frame of the jump.
    void Jump();
};
