#pragma once

namespace engine {

// The keys and joystick buttons the game reads.
enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    D,
    S,
    W,
    JoystickButton0,
    JoystickButton1,
    JoystickButton2,
    JoystickButton3,
    JoystickButton4,
    JoystickButton5,
    JoystickButton6,
    JoystickButton7,
    JoystickButton8,
    JoystickButton9,
    JoystickButton10,
    JoystickButton11,
    JoystickButton12,
    JoystickButton13,
    JoystickButton14,
    JoystickButton15,
    // After the joystick buttons, so the earlier keys keep their numbers in recorded input.
    Q,
    Z,
    Count
};

} // namespace engine
