#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace KesUtil::UI {

// A spinning loading mark: turns its rectangle about its own z axis every frame.
class CircleLoading : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> rectComponent;
    // Degrees per second of frame time.
    float rotateSpeed = 200;
};

} // namespace KesUtil::UI
