#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to what the layout sources on its object ask for.
class ContentSizeFitter : public Component, public LayoutController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void CalculateLayoutInput(int) override {}
    void SetLayout(int axis) override;
    bool controlsSelf() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
