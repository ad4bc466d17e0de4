#pragma once

#include "engine/input/InputSource.h"

#include <SDL.h>

#include <array>
#include <map>
#include <string>

namespace engine {

// Input from SDL's devices, read once per frame (the engine's input step), which also drains the
// window's event queue:
// - the left mouse button acts as finger 0 at the mouse's position (buttons 0 left, 1 right,
//   2 middle); touch fingers take the lowest free finger number; positions are screen pixels
//   through the window's fitted picture (bars around it when the window's shape differs);
// - the mouse wheel, and a touchpad's two-finger scroll (which the system sends as a finely stepped
//   wheel), is the frame's mouse scroll delta in notches, at the wheel's mouse position; a
//   touchpad's own fingers are no touches of the screen;
// - F11 and Alt+Enter switch the window between full screen and its window;
// - keys by scan code; joystick button N is the device's own button N;
// - axes: "Horizontal" and "Vertical" from the arrows and A/D, W/S; "Joy LStick_H" from a game
//   controller's left stick; "DpadHorizontal" from its d-pad (or a joystick's hat);
// - a press and release within one frame still shows as down for that frame;
// - typed text comes from the system's text input (so keyboard layouts and input methods apply),
//   with backspace as "\b" and the return key as "\n", held keys repeating;
// - closing the window quits the application; minimising pauses it.
class SdlInput : public InputSource {
public:
    explicit SdlInput(SDL_Window* window);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    RawInput Read(int frame) override;

private:
    // A button's state between samples: down, and whether its release waits for the next sample.
    struct Held {
        bool down = false;
        bool fresh = false;
        bool releaseLater = false;

        void Press() { down = fresh = true, releaseLater = false; }
        void Release() { fresh ? void(releaseLater = true) : void(down = false); }
        void NextSample() {
            if (releaseLater) down = releaseLater = false;
            fresh = false;
        }
    };
    struct Finger {
        int id;
        Vector2 position;
        Held held;
    };

    void Handle(const SDL_Event& event);
    Vector2 WindowToScreen(float x, float y) const;
    int FreeFingerId() const;
    void ReadDevices(RawInput& raw) const;

    SDL_Window* window;
    Vector2 mouse;
    std::array<Held, 3> mouseButtons{};
    std::array<Held, static_cast<size_t>(KeyCode::Count)> keys{};
    std::map<SDL_FingerID, Finger> fingers;
    std::string typed;
    Vector2 scroll;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    std::map<SDL_JoystickID, SDL_Joystick*> joysticks;
};

} // namespace engine
