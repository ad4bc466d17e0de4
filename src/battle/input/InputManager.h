#pragma once

#include "common/TouchType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <string>
#include <vector>

class InputController;
class InputTouch;

// The input root of the battle scene: the centre line the squad follows (point 0 is the control
// point that the controls and auto play steer sideways, points 1 to 3 trail behind it), the control
// scheme kept in the device save "TouchType", and the switch between the keyboard and gamepad
// controller (PC) and the touch controller (the four touch schemes).
class InputManager : public engine::Component {
public:
    static constexpr const char* TouchTypeSave = "TouchType";
    static constexpr int CenterLineSize = 4;

    std::vector<engine::Vector3> centerLine = std::vector<engine::Vector3>(CenterLineSize);
    engine::Ref<InputTouch> inputTouch;
    engine::Ref<InputController> inputController;
    // Touch input is taken; the pause popup and the card choice clear it while they are open.
    bool isInput = false;
    TouchType touchType = TouchType::DirectOne;

    // A scheme value the save can hold: PC to Rectangle.
    static bool IsTouchType(int value) { return value >= 0 && value <= static_cast<int>(TouchType::Rectangle); }
    // The scheme in the save. A missing or unreadable save, or a number that is no scheme, reads
    // as DirectOne, and 1 is saved back.
    static TouchType LoadTouchType();

    // Creation: the root and the centre line at (0, -3, 0), child 1 shown, the saved scheme read.
    void Awake() override;

    TouchType GetTouchType() const { return touchType; }
    // Stores the scheme and hands it to the touch controller.
    void SetTouchType(TouchType value);
    // PC shows the keyboard controller and hides the touch controller; a touch scheme the reverse.
    void ChangePlatform(TouchType type);
    InputTouch* GetInputTouch() const;
    std::vector<engine::Vector3>& CenterLines() { return centerLine; }
};
