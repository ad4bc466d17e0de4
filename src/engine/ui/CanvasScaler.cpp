/*
 * Turns the screen size into one scale factor for a canvas.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Mathf.h"
#include "engine/render/Screen.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // With a reference of 1080x1920, a 2160x1920 screen gives logs 1 and 0; a match of 0.5 blends
    // them to 0.5, a factor of about 1.41.
    const float width = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float height = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    return std::exp2(Mathf::Lerp(width, height, matchWidthOrHeight));
}

} // namespace engine
