/*
 * Turns fingers into a sideways move of the root's point 0 and into dash requests to the run
 * state. In a played frame Update reads the fingers, applies the scheme, decides on the dash and
 * clamps the point last. The direct schemes keep a field target in currentPosition that
 * ApproachPoint0 closes in on, while Button2 and Rectangle set dir, which MovePoint0 turns into
 * speed. SetTouch prepares the screen limits that these steps compare with. A zero vector in
 * touchPosition or touchPosition2 stands for no finger.
 */
#include "battle/input/InputTouch.h"

#include "battle/core/GameTime.h"
#include "battle/core/SceneLink.h"
#include "battle/field/CameraSetting.h"
#include "battle/flow/InGameData.h"
#include "battle/input/InputManager.h"
#include "battle/squad/CenterLine.h"
#include "common/BaseSave.h"
#include "common/GameStatic.h"
#include "common/MyTime.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using engine::Mathf;
using engine::Vector3;

// Button2: a deflection beyond this moves at full speed. Rectangle: the dead zone, the deflection of
// full speed, and the upward push that dashes.
constexpr float Button2DeadZone = 0.2f;
constexpr float StickDeadZone = 0.3f;
constexpr float StickFullSpeed = 0.8f;
constexpr float StickDash = 0.6f;
// DirectOne's dash line is the screen height of this field point.
constexpr Vector3 DashLinePoint{0.0f, -6.0f, 0.0f};

} // namespace

InputManager* InputTouch::Root() {
    if (!inputManager) inputManager = GetComponentInParent<InputManager>();
    return inputManager.get();
}

bool InputTouch::CameraReady() {
    const CameraSetting* camera = SceneLink<CameraSetting>::Find();
    return camera && camera->unitStartWorldScreenPositions.y > 0.0f;
}

void InputTouch::Start() {
    Root();
    inGameData = &InGameData::Instance();
    boosterLimitYpos = 9999.0f;
    xPosLimit = 4.0f;
    currentPosition = {0.0f, -5.0f, 0.0f};
    StartCoroutine(ApplySavedScheme());
}

engine::Routine InputTouch::ApplySavedScheme() {
    // The scheme is read after the wait, so one chosen meanwhile through
    // InputManager::SetTouchType is the one applied.
    co_await engine::WaitUntil([] { return CameraReady(); });
    if (InputManager* root = Root()) SetTouch(root->touchType);
}

float InputTouch::SideSpeed() const {
    return inGameData ? inGameData->sideSpeed : 7.0f;
}

void InputTouch::ShowPanel(int index, bool on) {
    // An index outside the list or an unwired panel is skipped, so a scene may leave panels out.
    if (index >= 0 && index < static_cast<int>(touchModes.size()) && touchModes[static_cast<std::size_t>(index)])
        touchModes[static_cast<std::size_t>(index)]->SetActive(on);
}

void InputTouch::PadSizes() {
    padSize = rectanglePadBg ? rectanglePadBg->rect().height * 0.5f : 0.0f;
    // The canvas scale turns canvas units into pixels: a pad 200 high at scale 1.5 gives 100 and
    // then 150. Without a pad both are 0, which OnMoved checks before it divides.
    padRealSize = padSize * (canvas ? canvas->localScale().x : 1.0f);
}

void InputTouch::SetTouch(TouchType type) {
    if (!CameraReady()) return;
    touchType = type;
    BaseSave::SaveBinary(InputManager::TouchTypeSave, static_cast<std::int32_t>(type));
    const float height = static_cast<float>(engine::Screen::height());
    const auto dashLineHeight = [] {
        const engine::Camera* main = engine::Camera::main();
        // Without a main camera the line sits at 9999 pixels, out of a finger's reach on a screen
        // lower than that.
        return main ? main->WorldToScreenPoint(CameraSetting::UnitStartWorldPoint).y : 9999.0f;
    };
    switch (type) {
    case TouchType::DirectOne:
        boosterLimitYpos = dashLineHeight();
        halfHightSize = 0.8f * height;
        ShowPanel(1, true);
        ShowPanel(2, false);
        ShowPanel(3, false);
        PadSizes();
        if (dashCutlineObj) {
            dashCutlineObj->SetActive(GameStatic::stageType != StageType::Tutorial);
            dashCutlineObj->transform()->SetPosition(DashLinePoint);
        }
        break;
    case TouchType::DirectTwo:
        if (dashCutlineObj) dashCutlineObj->SetActive(false);
        boosterLimitYpos = dashLineHeight();
        halfHightSize = 0.8f * height;
        ShowPanel(1, false);
        ShowPanel(2, true);
        ShowPanel(3, false);
        PadSizes();
        break;
    case TouchType::Button2: {
        halfHightSize = 0.7f * height;
        const float s = canvas ? canvas->localScale().x : 1.0f;
        const auto anchoredX = [&](std::size_t i) {
            return i < button2Inputs.size() && button2Inputs[i] ? button2Inputs[i]->anchoredPosition().x : 0.0f;
        };
        const float dashWidth = button2Inputs.size() > 2 && button2Inputs[2] ? button2Inputs[2]->rect().width : 0.0f;
        centerSize.x = (anchoredX(1) - anchoredX(0)) * s * 0.5f;
        centerSize.y = boosterLimitYpos = height / 4.0f;
        emptyPlaceSize = 0.2f * centerSize.x;
        limitMoveSize = anchoredX(1) * s;
        // The dash button hangs from the right edge, so its anchored x counts back from the screen
        // width. With x -50, width 200, scale 1.5 and a screen 1920 wide, the area starts at (-50
        // - 200) * 1.5 + 1920 = 1545.
        limitDashSize = (anchoredX(2) - dashWidth) * s + static_cast<float>(engine::Screen::width());
        ShowPanel(1, false);
        ShowPanel(2, false);
        ShowPanel(3, true);
        break;
    }
    case TouchType::Rectangle:
        halfHightSize = 0.8f * height;
        ShowPanel(0, false);
        ShowPanel(1, false);
        ShowPanel(2, false);
        ShowPanel(3, true);
        PadSizes();
        break;
    default:
        break;
    }
    if (InputManager* root = Root()) root->isInput = true;
}

void InputTouch::ChangeInput() {
    if (InputManager* root = Root(); root && !root->centerLine.empty()) currentPosition = root->centerLine.front();
}

Vector3 InputTouch::GetScreenToWorldPosition(Vector3 screen) const {
    const engine::Camera* camera = _camera ? _camera.get() : engine::Camera::main();
    if (!camera) return {};
    Vector3 point = camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
    point.z = 0.0f;
    return point;
}

void InputTouch::Update() {
    if (!GameStatic::isPlayGame) return;
    InputManager* root = Root();
    if (!root || root->centerLine.empty()) return;
    if (root->isInput) {
        ReadFingers();
        SchemeMovement();
        Dash();
    }
    // Stands outside the isInput test, so point 0 still closes in on its last target while fingers
    // are not read.
    if (touchType == TouchType::DirectOne || touchType == TouchType::DirectTwo) ApproachPoint0();
    Vector3& point0 = root->centerLine.front();
    // Comes after both kinds of movement and so bounds either: with a limit of 4, a target at x 5
    // leaves the point at 4.
    point0.x = Mathf::Clamp(point0.x, -xPosLimit, xPosLimit);
}

void InputTouch::ReadFingers() {
    activeTouchCount = 0;
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    if (touches.empty()) return;
    // The phase that gets handled is that of the first finger still down, or of the first list
    // entry when none is. With a list of one ended and one moved finger, the moved one becomes
    // touchPosition and OnMoved runs; OnEnded is left for the frame in which no finger remains. A
    // second finger landing beside a held one therefore does not restart the gesture.
    const engine::Touch* reference = &touches.front();
    touchPosition2 = Vector3::zero;
    for (const engine::Touch& touch : touches) {
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) continue;
        ++activeTouchCount;
        if (activeTouchCount == 1) {
            touchPosition = {touch.position.x, touch.position.y, 0.0f};
            reference = &touch;
        } else if (activeTouchCount == 2) {
            touchPosition2 = {touch.position.x, touch.position.y, 0.0f};
        }
    }
    switch (reference->phase) {
    case engine::TouchPhase::Began:
        OnBegan();
        break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
        OnMoved();
        break;
    case engine::TouchPhase::Ended:
        OnEnded();
        break;
    case engine::TouchPhase::Canceled:
        break;
    }
}

void InputTouch::OnBegan() {
    // A pixel position at first. Rectangle keeps it as the stick's centre, while the direct
    // schemes replace it below with a field point, since ApproachPoint0 would otherwise steer
    // towards pixel coordinates.
    beganTouchPosition = currentPosition = touchPosition;
    if (rectangleBg) rectangleBg->SetPosition(touchPosition);
    switch (touchType) {
    case TouchType::Rectangle:
        if (touchPosition.y < halfHightSize) {
            // The limit is the top edge of the pad around the landing finger: landing at y 300
            // with a pad radius of 150 gives 450.
            boosterLimitYpos = touchPosition.y + padRealSize;
            ShowPanel(3, true);
        }
        break;
    case TouchType::DirectTwo:
        if (IsZero(touchPosition)) {
            // No finger position to aim at, so the target becomes point 0 itself and the squad
            // holds its place.
            currentPosition = Root()->centerLine.front();
        } else {
            SetTarget();
            ShowPanel(2, true);
        }
        break;
    case TouchType::DirectOne:
        SetTarget();
        break;
    default:
        break;
    }
}

void InputTouch::OnMoved() {
    switch (touchType) {
    case TouchType::DirectOne: {
        const bool firstBelow = touchPosition.y < boosterLimitYpos && !IsZero(touchPosition);
        const bool secondBelow = touchPosition2.y < boosterLimitYpos && !IsZero(touchPosition2);
        if (firstBelow || secondBelow) SetTarget();
        break;
    }
    case TouchType::DirectTwo:
        if (!IsZero(touchPosition)) SetTarget();
        break;
    case TouchType::Button2: {
        const auto steers = [&](Vector3 finger) {
            return !IsZero(finger) && finger.y < boosterLimitYpos && finger.x < limitMoveSize;
        };
        // The first finger is tried before the second, so a thumb resting on the dash button does
        // not keep the other one from steering.
        const Vector3* finger = steers(touchPosition)    ? &touchPosition
                                : steers(touchPosition2) ? &touchPosition2
                                                         : nullptr;
        if (!finger) break;
        // With a centre of 300 and a half-width of 60, x above 360 steers right, x below 240
        // steers left, and anything between stops.
        if (finger->x > centerSize.x + emptyPlaceSize) {
            dir = {1.0f, 0.0f, 0.0f};
        } else if (finger->x < centerSize.x - emptyPlaceSize) {
            dir = {-1.0f, 0.0f, 0.0f};
        } else {
            dir = Vector3::zero;
        }
        break;
    }
    case TouchType::Rectangle:
        if (currentPosition.y < halfHightSize && padRealSize > 0.0f) {
            // Deflection as a share of the pad's radius: 75 pixels right on a radius of 150 gives
            // 0.5. A finger dragged outside the pad keeps its direction but is cut to length 1, so
            // it cannot exceed full speed.
            dir = (touchPosition - currentPosition) / padRealSize;
            if (dir.magnitude() > 1.0f) dir = dir.normalized();
        }
        break;
    default:
        break;
    }
}

void InputTouch::OnEnded() {
    // Clearing dir stops the stick. In the direct schemes the zero position stops SchemeMovement
    // from renewing the target, and point 0 goes on to the last one.
    touchPosition = dir = Vector3::zero;
    if (touchType == TouchType::DirectTwo) ShowPanel(2, false);
    if (touchType == TouchType::Rectangle) ShowPanel(3, false);
}

// Needs a root and a non-empty centre line, which Update has checked before it calls any step that
// leads here.
void InputTouch::SetTarget() {
    const Vector3& point0 = Root()->centerLine.front();
    currentPosition = GetScreenToWorldPosition(touchPosition);
    // Point 0's own height is kept, so that the approach changes x and not y.
    currentPosition.y = point0.y;
    reachDis = Mathf::Abs(currentPosition.x - point0.x);
    // Time to cover the way at side speed: from x 1 to x 3 at speed 7 it is 2 / 7, about 0.286
    // seconds.
    reachTime = reachDis / SideSpeed();
}

void InputTouch::MovePoint0(float a) {
    std::vector<Vector3>& line = Root()->centerLine;
    const float d = GameDeltaTime();
    const float speed = SideSpeed();
    // A plain speed times game time, unlike ApproachPoint0, which covers a share of the remaining
    // way.
    line.front() += Vector3{a * speed, 0.0f, dir.z * speed} * d;
    FollowCenterLine(line, d * moveLerpTime);
}

void InputTouch::SchemeMovement() {
    switch (touchType) {
    case TouchType::DirectOne:
    case TouchType::DirectTwo:
        if (!IsZero(touchPosition)) {
            currentSiedSpeed = SideSpeed();
            // Renewed each frame while a finger is down, because point 0 has moved since and both
            // the distance and the reach time have shrunk.
            SetTarget();
        }
        break;
    case TouchType::Button2: {
        // OnMoved gives Button2 a dir.x of -1, 0 or 1, so the result is full speed or none.
        const float a = dir.x >= Button2DeadZone ? 1.0f : dir.x <= -Button2DeadZone ? -1.0f : 0.0f;
        MovePoint0(a);
        // Replaces the pixel position left by OnBegan, so that currentPosition is a field point
        // again.
        currentPosition = Root()->centerLine.front();
        break;
    }
    case TouchType::Rectangle: {
        // A straight ramp from the dead zone to full speed.
        float a = 0.0f;
        if (dir.x >= StickFullSpeed) {
            a = 1.0f;
        } else if (dir.x <= -StickFullSpeed) {
            a = -1.0f;
        } else if (dir.x >= StickDeadZone) {
            // The factor 2 is 1 / (0.8 - 0.3), so the ramp meets full speed without a jump: 0.5
            // gives 0.4 and just under 0.8 gives nearly 1. It has to change together with the two
            // constants.
            a = (dir.x - StickDeadZone) * 2.0f;
        } else if (dir.x <= -StickDeadZone) {
            a = (dir.x + StickDeadZone) * 2.0f;
        }
        MovePoint0(a);
        break;
    }
    default:
        break;
    }
    Vector3 at = transform()->position();
    if (at.x > xPosLimit || at.x < -xPosLimit) {
        // Bounds this object's own position; point 0 is clamped separately at the end of Update.
        at.x = Mathf::Clamp(at.x, -xPosLimit, xPosLimit);
        transform()->SetPosition(at);
    }
}

bool InputTouch::BothFlags() const {
    // Both this controller's request and the run state must say dash. If the run state drops its
    // booster, this turns false and the callers that test it can ask again.
    return isBooster && inGameData && inGameData->booster;
}

void InputTouch::StartDash() {
    isBooster = true;
    if (inGameData) inGameData->SetBooster(true);
}

void InputTouch::EndDash() {
    isBooster = false;
    if (inGameData) inGameData->SetBooster(false);
}

void InputTouch::DashLook(int look) {
    // The look stays unchanged while time stands still, and a look without a sprite is ignored
    // instead of read past the end of the list. The index must not be negative.
    if (MyTime::TimeScale() == 0.0f || look >= static_cast<int>(dashBtnImage.size())) return;
    for (const engine::Ref<engine::Image>& image : dashBtn)
        if (image) image->sprite = dashBtnImage[static_cast<std::size_t>(look)];
}

void InputTouch::Dash() {
    switch (touchType) {
    case TouchType::DirectOne:
        // A missing finger has y 0 and so does not count as above a line on the screen.
        if (!BothFlags() && touchPosition.y > boosterLimitYpos) {
            StartDash();
        } else if (!BothFlags() && touchPosition2.y > boosterLimitYpos) {
            // The second finger can dash alone, so the first may stay below the line and steer.
            StartDash();
        } else if (touchPosition.y < boosterLimitYpos && touchPosition2.y < boosterLimitYpos && BothFlags()) {
            // OnEnded has already zeroed the position when the last finger lifts, so a dash held
            // above the line ends in that same frame.
            EndDash();
        }
        break;
    case TouchType::DirectTwo:
        // Counts fingers instead of comparing heights, so the second finger may land anywhere on
        // the screen.
        if (!isBooster && !IsZero(touchPosition2) && activeTouchCount >= 2) {
            StartDash();
            DashLook(1);
        } else if (activeTouchCount == 1 && isBooster) {
            EndDash();
            DashLook(0);
        }
        break;
    case TouchType::Button2:
        // Ends once neither finger is in the dash area; a missing finger has x 0 and counts as
        // outside an area that starts further right.
        if (BothFlags() && touchPosition.x < limitDashSize && touchPosition2.x < limitDashSize) {
            EndDash();
        } else if (touchPosition.y < halfHightSize || touchPosition2.y < halfHightSize) {
            if ((activeTouchCount == 1 && touchPosition.x >= limitDashSize) ||
                (activeTouchCount >= 2 && touchPosition2.x >= limitDashSize))
                StartDash();
        }
        break;
    case TouchType::Rectangle: {
        // Starting asks for both flags and ending for either one, so a dash known to just one side
        // is still switched off.
        const bool eitherFlag = isBooster || (inGameData && inGameData->booster);
        if (activeTouchCount == 1) {
            // The stick steers and dashes at once: a deflection of (0.5, 0.7) moves at 0.4 of side
            // speed and dashes.
            if (dir.y >= StickDash) {
                if (!BothFlags()) StartDash();
            } else if (eitherFlag) {
                EndDash();
            }
        } else if (activeTouchCount >= 2) {
            if (!IsZero(touchPosition) && !IsZero(touchPosition2)) {
                if (!BothFlags()) StartDash();
            } else if (!IsZero(touchPosition) && IsZero(touchPosition2) && eitherFlag) {
                EndDash();
            }
        }
        break;
    }
    default:
        break;
    }
}

void InputTouch::ApproachPoint0() {
    std::vector<Vector3>& line = Root()->centerLine;
    const float clock = MyTime::TimeScale();
    if (clock != 0.0f) {
        const float step = engine::Time::deltaTime() * clock;
        // A target already reached, or no reach time at all, is closed at once.
        reachDelay = reachTime > 0.0f && !std::isnan(reachTime) ? step / reachTime : 1.0f;
    }
    // The clamp keeps a long frame from overshooting: a step of 0.5 against a reach time of 0.286
    // lands on the target.
    line.front() += (currentPosition - line.front()) * Mathf::Clamp01(reachDelay);
    FollowCenterLine(line, GameDeltaTime() * moveLerpTime);
}
