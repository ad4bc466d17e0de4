#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The scale of a root canvas: constant, or the screen's size against a reference resolution,
// matched on width (0), height (1) or between them (logarithmic blend).
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1; // the constant factor of ConstantPixelSize

    float ScaleFactor() const;
};

} // namespace engine
