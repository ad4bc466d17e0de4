/*
 * Reads and changes the current Display's size, safe area and sleep setting, keeping no state of
 * its own.
 */
#include "engine/render/Screen.h"

#include "engine/render/Display.h"

namespace engine {

int Screen::width() {
    return Display::Current().width;
}

int Screen::height() {
    return Display::Current().height;
}

Rect Screen::safeArea() {
    const Display& d = Display::Current();
    // Without a set area the whole screen is worked out on each call, so it follows a later
    // SetResolution; a set area does not.
    return d.safeArea.value_or(Rect(0, 0, static_cast<float>(d.width), static_cast<float>(d.height)));
}

void Screen::SetResolution(int width, int height) {
    // One bad side rejects the whole call, leaving both old values.
    if (width <= 0 || height <= 0) return;
    Display::Current().width = width;
    Display::Current().height = height;
}

void Screen::SetSafeArea(const Rect& area) {
    Display::Current().safeArea = area;
}

int Screen::sleepTimeout() {
    return Display::Current().sleepTimeout;
}

void Screen::SetSleepTimeout(int timeout) {
    Display::Current().sleepTimeout = timeout;
}

void Screen::Reset() {
    Display& d = Display::Current();
    d.width = 1080;
    d.height = 1920;
    d.safeArea.reset();
    d.sleepTimeout = SleepTimeout::SystemSetting;
}

} // namespace engine
