#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Turns a part of an effect to a random whole number of degrees about z each time it is shown, so
// repeated effects do not look alike.
class RandRot : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Transform> rotObj;

    void OnEnable() override;
};
