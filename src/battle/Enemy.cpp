#include "battle/Enemy.h"

void Enemy::Awake() {
    fieldType = FieldType::Enemy;
}

void Enemy::MainTargetBoss() {
    isMainBoss = true;
}

float Enemy::HpFill() const {
    return myHpBar ? myHpBar->fillAmount() : 0.0f;
}
