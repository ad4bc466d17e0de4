/*
 * SetJump draws the random speeds and sets the side limit; Jump then works from them on each
 * Update until the fall is fast enough to end it, after which the effect drifts with the field.
 */
#include "battle/effect/Effect.h"

#include "battle/flow/InGameData.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void Effect::Update() {
    if (attackFuncOn) {
        if (attackFunc) attackFunc(*this);
    } else if (jumpOn) {
        Jump();
    } else {
        const float drift = GameDeltaTime() * InGameData::Instance().scrollSpeed;
        transform()->SetPosition(transform()->position() + engine::Vector3::down * drift);
    }
}

void Effect::SetJump() {
    xPosLimit = FieldHalfWidth;
    dirY.y = engine::Random::Range(0.5f, 1.0f);
    dirX.x = engine::Random::Range(-0.7f, 0.7f);
    g = JumpGravity;
    jumpOn = true;
    currentMoveSpeed = engine::Random::Range(0.8f, 1.2f) * 0.3f;
    xSpeed = engine::Random::Range(0.8f, 1.2f) * 0.1f;
}

void Effect::Jump() {
    if (!jumpOn) return;
    currentMoveSpeed += g * GameDeltaTime();
    engine::Vector3 position = transform()->position() + dirY * currentMoveSpeed + dirX * xSpeed;
    // This frame's step is already in position, so the last one still counts. From 0.3 the speed
    // falls by 0.6 a second and passes -0.1 after about 0.67 s.
    if (currentMoveSpeed < LandSpeed) {
        jumpOn = false;
        currentMoveSpeed = moveSpeed;
    }
    position.x = engine::Mathf::Clamp(position.x, -xPosLimit, xPosLimit);
    transform()->SetPosition(position);
}
