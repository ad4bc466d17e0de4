#pragma once

#include "engine/core/FunctionRef.h"

namespace engine {
class Transform;
}

// What auto play asks of the rescue spawner: the caged units on the field.
class IRescueManager {
public:
    virtual ~IRescueManager() = default;

    // Every caged unit of the field, active or not, in the spawner's order.
    virtual void VisitFieldRescueUnits(engine::FunctionRef<void(const engine::Transform& unit)> visit) = 0;
};
