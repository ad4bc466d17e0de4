/*
 * Sets up an enemy's side and boss mode, reads its health bar and moves it under the magnet.
 */
#include "battle/Enemy.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Enemy::Awake() {
    fieldType = FieldType::Enemy;
}

void Enemy::MainTargetBoss() {
    isMainBoss = true;
}

float Enemy::HpFill() const {
    return myHpBar ? myHpBar->fillAmount() : 0.0f;
}

void Enemy::Magnetic(engine::Vector3 targetPosition) {
    const engine::Vector3 position = MyPosition();
    const engine::Vector3 direction = (targetPosition - position).normalized();
    // The added 0.5 keeps the pull working at scrollSpeed 0; at 1.5 a 0.02-second frame moves 0.04
    // units.
    engine::Vector3 moved = position + direction * (engine::Time::deltaTime() * (scrollSpeed + 0.5f));
    moved.z = position.z;
    transform()->SetPosition(moved);
}
