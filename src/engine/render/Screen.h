#pragma once

#include "engine/core/Rect.h"

namespace engine {

// The screen in pixels, origin at the bottom left. Headless it is a portrait 1080 x 1920 unless a
// test sets another; the safe area is the whole screen unless a test or the backend sets one.
class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();

    static void SetResolution(int width, int height);
    static void SetSafeArea(const Rect& area);
    // Back to 1080 x 1920 with the whole screen safe (each engine starts so).
    static void Reset();
};

} // namespace engine
