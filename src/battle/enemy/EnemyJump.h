#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Enemy;

// The arc of a boss jump, on the enemy's drawn body: enabled at the jump, it throws the body up and
// lets it fall back under gravity while the enemy itself travels to the landing point; at the
// landing it ends the jump, shakes the camera and disables itself.
class EnemyJump : public engine::Component {
public:
    float g = -0.6f;
    float moveSpeed = 0.5f;
    float currentMoveSpeed = 0.5f;
    // Height of the landing; set to 0 before each jump.
    float limitDis = 0.0f;
    engine::Ref<Enemy> enemy;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
