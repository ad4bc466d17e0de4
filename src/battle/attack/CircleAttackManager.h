#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Attack;
class UnitBase;

// The orbit group of the CircleAttack type: one centre that rides on the unit whose orbiting
// attacks are out, holding those attacks as children. Each orbiting attack places itself.
class CircleAttackManager : public engine::Component {
public:
    // The orbit centre; set in the scene.
    engine::Ref<engine::Transform> circleCenterObject;
    // The unit the centre rides on.
    engine::Ref<UnitBase> player;

    // The centre moves onto the unit, at its middle.
    void SetUnit(UnitBase& unit);
    // The attack joins the orbit as a child of the centre.
    void SetAttack(Attack& attack);
};
