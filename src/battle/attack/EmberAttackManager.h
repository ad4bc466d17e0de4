#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class Attack;
namespace engine {
class Transform;
}

// The embers that ember-drop explosions leave on the field, waiting until a drop-bullet unit
// launches them all at one enemy. An ember stays listed until the next launch, even if it has
// meanwhile ended or been reused.
class EmberAttackManager : public engine::Component {
public:
    std::vector<engine::Ref<Attack>> emberList;

    void AddEmberBoom(Attack& ember);
    // Every waiting ember aims at the target (straight up for its range without one), its motion and
    // collider on; the list is then empty.
    void EmberBulletsOn(engine::Transform* target);
};
