#pragma once

#include "engine/core/Rect.h"

namespace engine {

// How long the device may stay untouched before its screen dims and sleeps: a number of seconds,
// or one of these two.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The screen in pixels, origin at the bottom left. Headless it is a portrait 1080 x 1920 unless a
// test sets another; the safe area is the whole screen unless a test or the backend sets one.
class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();

    static void SetResolution(int width, int height);
    static void SetSafeArea(const Rect& area);
    // SleepTimeout::SystemSetting unless set. The desktop backend keeps the screen saver off while
    // it is NeverSleep; it has no timer of its own, so a number of seconds leaves the system's.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    // Back to 1080 x 1920 with the whole screen safe and the system's sleep (each engine starts so).
    static void Reset();
};

} // namespace engine
