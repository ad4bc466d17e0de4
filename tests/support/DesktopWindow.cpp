/*
 * Runs the SDL backend without a real display or sound device and feeds it made-up input. Each
 * input method fills a zeroed SDL event, addresses it to the backend's window and puts it in SDL's
 * queue, where it waits until the queue is next read.
 */
#include "support/DesktopWindow.h"

#include "engine/core/Engine.h"
#include "support/UiDriver.h"

#include <cstdlib>

namespace engine::test {

namespace {

void Push(SDL_Event& event) {
    // SDL returns 1 for a queued event, 0 for a filtered one and a negative number for an error.
    // Anything but 1 ends the process, since a test would otherwise wait for input that never
    // comes.
    if (SDL_PushEvent(&event) != 1) std::abort();
}

} // namespace

DesktopWindow::DesktopWindow(Engine& engine) {
    // Both variables must be set before the backend is created, because SDL picks its drivers when
    // it starts. The last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl = std::make_unique<SdlBackend>();
    sdl->Attach(engine);
    // Frames keep the test's fixed step, so that what a test times holds on any machine.
    engine.SetRealtimeSource({});
}

Uint32 DesktopWindow::WindowId() const {
    return SDL_GetWindowID(sdl->window());
}

Vector2 DesktopWindow::PointOf(std::string_view name) const {
    Vector2 screen;
    UiDriver::FindPoint(name, screen);
    return sdl->ScreenToWindow(screen);
}

void DesktopWindow::MouseButton(Uint32 type, Vector2 at) const {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = WindowId();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
    Push(event);
}

void DesktopWindow::MouseDrag(Vector2 at) const {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId();
    // Marks the left button as held but does not press it, so a drag begins with MouseDown.
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = static_cast<Sint32>(at.x);
    event.motion.y = static_cast<Sint32>(at.y);
    Push(event);
}

void DesktopWindow::Wheel(Vector2 at, Vector2 turn) const {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowId();
    // The whole-number fields drop the fraction and the precise ones keep it: a turn of 0.25 gives
    // y 0 and preciseY 0.25.
    event.wheel.x = static_cast<Sint32>(turn.x);
    event.wheel.y = static_cast<Sint32>(turn.y);
    event.wheel.preciseX = turn.x;
    event.wheel.preciseY = turn.y;
    event.wheel.mouseX = static_cast<Sint32>(at.x);
    event.wheel.mouseY = static_cast<Sint32>(at.y);
    Push(event);
}

void DesktopWindow::Key(bool down, SDL_Scancode code, SDL_Keycode sym, Uint16 mod) const {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = WindowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    Push(event);
}

} // namespace engine::test
