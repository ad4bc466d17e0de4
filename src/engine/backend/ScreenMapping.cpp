/*
 * Converts points between a screen with y up and a target with y down, using one scale and one
 * origin worked out at construction.
 */
#include "engine/backend/ScreenMapping.h"

#include "engine/core/Mathf.h"

namespace engine {

ScreenMapping::ScreenMapping(Vector2 screen, Vector2 target) : screenSize(screen) {
    // A 1080 x 1920 screen in a 1080 x 960 target gets scale min(1, 0.5) = 0.5 and origin (270,
    // 0).
    scale = screen.x > 0 && screen.y > 0 ? Mathf::Min(target.x / screen.x, target.y / screen.y) : 1.0f;
    origin = {(target.x - screen.x * scale) / 2, (target.y - screen.y * scale) / 2};
}

Vector2 ScreenMapping::ScreenToTarget(Vector2 screen) const {
    return {origin.x + screen.x * scale, origin.y + (screenSize.y - screen.y) * scale};
}

Vector2 ScreenMapping::TargetToScreen(Vector2 target) const {
    // A target with no width or height gives scale 0, which must not be divided by.
    if (scale <= 0) return Vector2::zero;
    return {(target.x - origin.x) / scale, screenSize.y - (target.y - origin.y) / scale};
}

Vector2 ScreenMapping::FitWindow(Vector2 screen, Vector2 available) {
    const float scale = Mathf::Min(1.0f, Mathf::Min(available.x / screen.x, available.y / screen.y));
    return {Mathf::Floor(screen.x * scale), Mathf::Floor(screen.y * scale)};
}

} // namespace engine
