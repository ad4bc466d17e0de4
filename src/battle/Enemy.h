#pragma once

#include "battle/UnitBase.h"
#include "common/EnemyData.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// One enemy on the battle field. What the battle flow and the heads-up display read of a boss lives
// here: its health and the fill of its health bar, and its stage-boss mode; the enemy's own
// behaviour (movement, states, attacks, damage and death) builds on it.
class Enemy : public UnitBase {
public:
    float hp = 0.0f;
    float maxHp = 0.0f;
    // The enemy's own copy of its table row.
    EnemyData enemyData;
    // A boss jump is running.
    bool isJump = false;
    // The field scroll applied to this enemy: the field's speed, or 0 while it flies or jumps.
    float scrollSpeed = 0.0f;
    // The fill image of a boss's health bar; none for other enemies.
    engine::Ref<engine::Image> myHpBar;
    // The stage's main boss, whose death clears the stage.
    bool isMainBoss = false;

    void Awake() override;

    // The campaign boss's arrival: the enemy becomes the stage's main boss.
    void MainTargetBoss();
    // The fill of the health bar, 0 without one.
    float HpFill() const;
    // The squad's magnet pulls the enemy towards the point (engine time).
    void Magnetic(engine::Vector3 targetPosition);
};
