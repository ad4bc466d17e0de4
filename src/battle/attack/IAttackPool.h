#pragma once

#include "engine/core/FunctionRef.h"

namespace engine {
class Transform;
}

// What the squad side asks of the attack pool: hide every squad shot (the lobby preview changes
// its unit), and the live enemy shots that auto play dodges.
class IAttackPool {
public:
    virtual ~IAttackPool() = default;

    virtual void OffAttack() = 0;
    // Every enemy shot that exists and is shown: its object (position and up axis, the flight
    // direction) and its speed.
    virtual void VisitEnemyAttacks(engine::FunctionRef<void(const engine::Transform& shot, float moveSpeed)> visit) = 0;
};
