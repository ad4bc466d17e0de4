#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace KesUtil::UI {

// A layout child that takes the space its parent's vertical or horizontal layout group leaves
// free: in every frame in which its transform reports a change, its height (or width) becomes the
// parent's extent minus its siblings' extents, never below 0. Extents are measured in world space;
// the group's spacing and padding are not subtracted.
class LayoutElementAutoFill : public engine::Component {
public:
    void Update() override;

private:
    void Fill();
    // Finds the axis from the parent's layout group; false when it has none.
    bool Setup();

    engine::Ref<engine::RectTransform> parentRectTrasnform;
    engine::Ref<engine::RectTransform> rectTransform;
    bool isSetup = false;
    bool isVertical = true;
};

} // namespace KesUtil::UI
