#pragma once

#include "engine/backend/SdlBackend.h"
#include "engine/core/Vector2.h"

#include <SDL.h>

#include <memory>
#include <string_view>

namespace engine {
class Engine;
}

namespace engine::test {

// The desktop backend bound to a test's engine, on SDL's dummy video and audio drivers (a window
// without a display), and the device events a player would cause, pushed into SDL's queue so that
// they reach the game through the backend's own input. Points are window pixels; an object's point
// is the centre of its rectangle on screen, mapped into the window. Frames keep the engine's fixed
// step. Destroy it before the engine.
class DesktopWindow {
public:
    explicit DesktopWindow(Engine& engine);

    SdlBackend& backend() { return *sdl; }
    // The window point of the active object of that name (a test failure when there is none).
    Vector2 PointOf(std::string_view name) const;

    void MouseDown(Vector2 at) const { MouseButton(SDL_MOUSEBUTTONDOWN, at); }
    void MouseUp(Vector2 at) const { MouseButton(SDL_MOUSEBUTTONUP, at); }
    // The mouse moved to `at` with the left button held.
    void MouseDrag(Vector2 at) const;
    // A turn of the wheel at `at`, in notches (y positive away from the user); a touchpad's
    // two-finger scroll sends the same in fractions.
    void Wheel(Vector2 at, Vector2 turn) const;
    void Key(bool down, SDL_Scancode code, SDL_Keycode sym = SDLK_UNKNOWN, Uint16 mod = KMOD_NONE) const;

private:
    void MouseButton(Uint32 type, Vector2 at) const;
    Uint32 WindowId() const;

    std::unique_ptr<SdlBackend> sdl;
};

} // namespace engine::test
