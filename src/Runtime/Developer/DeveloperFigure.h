#pragma once

#include "Runtime/Developer/IDeveloper.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Kestor::Developer {

// A mascot figure made of UI images set in the scene: hands, body and head images.
class DeveloperFigure : public engine::Component, public IDeveloper {
public:
    std::vector<engine::Image*> Head() const override;
    engine::Image* Body() const override { return body.get(); }
    engine::Image* RightHand() const override { return rightHand.get(); }
    engine::Image* LeftHand() const override { return leftHand.get(); }
    engine::GameObject* All() const override { return gameObject(); }

    engine::Ref<engine::Image> leftHand;
    engine::Ref<engine::Image> rightHand;
    engine::Ref<engine::Image> body;
    std::vector<engine::Ref<engine::Image>> head;
};

} // namespace Kestor::Developer
