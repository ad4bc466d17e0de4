/*
 * Adds gravity to a vertical speed each frame, moves the body by it, and on reaching the limit
 * tells the enemy to finish its jump.
 */
#include "battle/enemy/EnemyJump.h"

#include "battle/core/GameTime.h"
#include "battle/enemy/Enemy.h"
#include "battle/field/CameraSetting.h"
#include "common/MyTime.h"
#include "engine/core/Transform.h"

void EnemyJump::Awake() {
    enemy = GetComponentInParent<Enemy>();
}

void EnemyJump::OnEnable() {
    // Every enabling restarts the speed, so switching the component on is what launches a jump.
    currentMoveSpeed = moveSpeed;
}

void EnemyJump::Update() {
    currentMoveSpeed += g * GameDeltaTime();
    // The rise is applied per frame, as the arc was tuned.
    transform()->SetLocalPosition(transform()->localPosition() +
                                  engine::Vector3::up * (currentMoveSpeed * MyTime::TimeScale()));
    if (transform()->localPosition().y > limitDis) return;
    // Removes the overshoot of the last step.
    transform()->SetLocalPosition(engine::Vector3::zero);
    if (Enemy* owner = enemy.get()) owner->InitJump();
    CameraSetting::Instance().SetShake();
    SetEnabled(false);
}
