#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Where the game's screen (pixels from the bottom left, portrait 1080 x 1920 by default) sits in
// a window or picture (pixels from the top left): scaled to fit whole and centred, with bars on the
// sides that do not match the screen's aspect.
class ScreenMapping {
public:
    ScreenMapping(Vector2 screen, Vector2 target);

    // The picture's area in the target: top-left corner and size.
    Vector2 offset() const { return origin; }
    Vector2 size() const { return Vector2::Scale(screenSize, Vector2(scale, scale)); }
    float pixelScale() const { return scale; }

    Vector2 ScreenToTarget(Vector2 screen) const;
    Vector2 TargetToScreen(Vector2 target) const;

    // The window size for the screen scaled to fit `available` (at most the screen's own size).
    static Vector2 FitWindow(Vector2 screen, Vector2 available);

private:
    Vector2 screenSize;
    Vector2 origin;
    float scale;
};

} // namespace engine
