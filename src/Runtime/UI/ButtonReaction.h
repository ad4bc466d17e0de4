#pragma once

namespace engine {
class Selectable;
class Transform;
} // namespace engine

namespace KesUtil::Tween {
class Tween;
}

namespace KesUtil::UI {

// The press feedback and the touch lock that the framework's buttons share.
class ButtonReaction {
public:
    // While pressed the object grows to (rate, rate, 0), and it goes back to (1, 1, 0) on release or
    // exit; only while the button is interactable, and never with a rate of 1.
    static void PressScale(engine::Transform& scaled, bool interactable, float rate, bool pressed);
    // Makes the button not interactable and starts the delay that makes it interactable again;
    // returns the delay so that the caller can target or track it.
    static Tween::Tween& LockTouch(engine::Selectable& button, float seconds);
};

} // namespace KesUtil::UI
