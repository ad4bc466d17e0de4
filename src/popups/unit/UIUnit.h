#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimatorController.h"

#include <memory>

// A unit puppet for interface pictures: the animation set its object's animator plays, the points
// its shots and its skill start from, and whether it is a hero.
class UIUnit : public engine::Component {
public:
    std::shared_ptr<const engine::AnimatorController> animatorController;
    engine::Ref<engine::Transform> attack;
    engine::Ref<engine::Transform> skille;
    bool isHero = false;

    // The animator on the puppet's object plays `controller` from its default state.
    void SetUnit(std::shared_ptr<const engine::AnimatorController> controller);
};
