#pragma once

#include "common/TouchType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>
#include <vector>

class InGameData;
class InputManager;

// The touch controller of the battle (schemes DirectOne, DirectTwo, Button2 and Rectangle), a child
// of the input root. It steers the control point of the centre line from the fingers by the rule of
// the scheme in force and asks the run state for dashes:
// - DirectOne: the first finger's x, anywhere, is the target; a finger above the dash line dashes.
// - DirectTwo: the first finger's x is the target; a second finger dashes while it stays down.
// - Button2: two buttons bottom left move the point at full speed with a dead zone between; the
//   button at the right edge dashes.
// - Rectangle: a stick placed where the finger lands; its sideways deflection moves the point (dead
//   zone 0.3, full speed from 0.8); pushed up to 0.6, or a second finger, dashes.
// Screen heights and x are pixels; field points come from the battle camera.
class InputTouch : public engine::Component {
public:
    static constexpr int PanelCount = 4;

    // The controller's own object stays within x -xPosLimit .. xPosLimit.
    float xPosLimit = 4.0f;
    // Button2: x the screen x of the buttons' centre, y a quarter of the screen height.
    engine::Vector2 centerSize;
    // Screen positions of the first and second active finger; the zero vector without one.
    engine::Vector3 touchPosition;
    engine::Vector3 touchPosition2;
    // The steering target: a field point (the stick's centre on the screen for Rectangle).
    engine::Vector3 currentPosition{0.0f, -5.0f, 0.0f};
    // Where the first finger landed.
    engine::Vector3 beganTouchPosition;
    // Button2 and Rectangle: the steering deflection.
    engine::Vector3 dir;
    // How fast the trailing points follow.
    float moveLerpTime = 1.0f;
    // This controller has asked for a dash.
    bool isBooster = false;
    // The input root, found on the parent when not wired.
    engine::Ref<InputManager> inputManager;
    // The scheme panels 0 to 3: DirectOne shows 1, DirectTwo 2, Button2 and Rectangle 3.
    std::vector<engine::Ref<engine::GameObject>> touchModes;
    // Half the height of the stick's pad, in canvas units and in screen pixels.
    float padSize = 0.0f;
    float padRealSize = 0.0f;
    engine::Ref<engine::RectTransform> canvas;
    TouchType touchType = TouchType::DirectOne;
    // The battle camera that turns screen points into field points (the main camera when not wired).
    engine::Ref<engine::Camera> _camera;
    // Rectangle: the stick, moved to the landing finger, and its pad.
    engine::Ref<engine::RectTransform> rectangleBg;
    engine::Ref<engine::RectTransform> rectanglePadBg;
    // A screen height: DirectOne's dash line, Button2's top of the steering area, Rectangle's top of
    // the pad; 9999 until a scheme sets it.
    float boosterLimitYpos = 9999.0f;
    engine::Ref<InGameData> inGameData;
    // A screen height: 0.7 x the screen for Button2, else 0.8 x.
    float halfHightSize = 0.0f;
    // Button2: half-width of the dead zone, the right end of the steering area and the left end of
    // the dash area (screen x).
    float emptyPlaceSize = 0.0f;
    float limitMoveSize = 0.0f;
    float limitDashSize = 0.0f;
    // Button2: 0 left button, 1 right button (anchored at the screen's left edge by their left and
    // right ends), 2 dash button (anchored at the right edge by its right end).
    std::vector<engine::Ref<engine::RectTransform>> button2Inputs;
    // DirectTwo: released (0) and pressed (1) looks of the two dash button images.
    std::vector<std::shared_ptr<engine::Sprite>> dashBtnImage;
    std::vector<engine::Ref<engine::Image>> dashBtn;
    // Fingers down this frame (ended and cancelled ones excluded).
    int activeTouchCount = 0;
    float currentSiedSpeed = 0.0f;
    // Distance from point 0 to the target, that distance / speed, and the share of the remaining way
    // covered this frame.
    float reachDis = 0.0f;
    float reachTime = 0.0f;
    float reachDelay = 0.0f;
    // DirectOne's visible dash line, a field object.
    engine::Ref<engine::GameObject> dashCutlineObj;

    // First activation: the root, the run state and the centre line; the saved scheme is applied
    // once the camera has placed the squad's line on the screen.
    void Start() override;
    void Update() override;

    // Applies a scheme and saves it under "TouchType", then takes touch input again. Nothing happens,
    // not even the save, before the camera has placed the squad's line on the screen.
    void SetTouch(TouchType type);
    // The target goes back to the control point (after a scheme change, so that the squad does not
    // run to an old target).
    void ChangeInput();
    // The camera's field point of a screen point, on the z = 0 plane.
    engine::Vector3 GetScreenToWorldPosition(engine::Vector3 screen) const;

    TouchType GetTouchType() const { return touchType; }
    engine::Vector3 CurrentPosition() const { return currentPosition; }
    engine::Vector3 TouchPosition() const { return touchPosition; }
    engine::Vector3 TouchPosition2() const { return touchPosition2; }
    float BoosterLimitYpos() const { return boosterLimitYpos; }

private:
    InputManager* Root();
    static bool CameraReady();
    engine::Routine ApplySavedScheme();
    void ReadFingers();
    void OnBegan();
    void OnMoved();
    void OnEnded();
    void SchemeMovement();
    void Dash();
    void ApproachPoint0();
    // The target is the first finger's field x on the control point's line.
    void SetTarget();
    // Point 0 moves by (a x sideSpeed, 0, dir.z x sideSpeed) of game time; the trailing points follow.
    void MovePoint0(float a);
    void StartDash();
    void EndDash();
    bool BothFlags() const;
    void ShowPanel(int index, bool on);
    void PadSizes();
    void DashLook(int look);
    float SideSpeed() const;
    static bool IsZero(engine::Vector3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
};
