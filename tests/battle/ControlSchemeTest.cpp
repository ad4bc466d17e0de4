/*
 * Plays the battle with each control scheme and checks how fingers, axes and keys turn into
 * steering and dashing. A test saves a scheme, begins a battle, feeds input through a scripted
 * source and steps frames. It then reads the x of point 0 of the squad's line for steering and the
 * booster flag for dashing. Input takes effect only when the world steps, so events set between
 * two steps arrive in the same frame. The last test sends its keys through a desktop window
 * instead.
 */
#include "SquadTest.h"

#include "battle/hud/PausePopup.h"
#include "battle/input/InputController.h"
#include "common/BaseSave.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "support/DesktopWindow.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace battle_ControlSchemeTest {

namespace {

using battle::test::SquadTest;
using engine::Vector2;
using engine::Vector3;

class ControlSchemeTest : public SquadTest {
protected:
    void BeginWith(TouchType scheme) {
        // The scheme is saved before Begin because the battle picks it up from the save while it
        // starts.
        BaseSave::SaveBinary(InputManager::TouchTypeSave, static_cast<std::int32_t>(scheme));
        Hero(3, 1);
        Begin(StageType::CampaignStage);
        ASSERT_EQ(touch->GetTouchType(), scheme) << "the saved scheme is applied once the camera is ready";
        // With its target on point 0 the line starts at rest, so movement measured later comes
        // from the test's own input.
        touch->currentPosition = input->centerLine[0];
    }
    static engine::ScriptedInput& Script() { return *engine::Input::script(); }
    // The screen point of a field point.
    static Vector2 Screen(float x, float y) {
        // The result holds for the camera's view at the time of the call. A dash zooms the view,
        // after which the same pixel stands for another field point.
        const Vector3 at = engine::Camera::main()->WorldToScreenPoint({x, y, 0.0f});
        return {at.x, at.y};
    }
    float Point0() const { return input->centerLine[0].x; }
    // How far point 0 moves in `seconds` with the fingers as they are.
    float Moved(float seconds) {
        // Measuring advances the world, so each call also uses up game time and moves the point
        // on.
        const float from = Point0();
        world.Step(Frames(seconds));
        return Point0() - from;
    }
    void Lift(int finger) {
        Script().TouchUp(finger);
        // The frames after the release let the scheme handle it before a test looks at the result
        // or puts the same finger down again.
        world.Step(2);
    }
    // Refusals are counted by the sound they start, so tests that use this call PlaceSoundSystem
    // before the battle begins.
    int DashRefusals() { return audio().Starts("dashfailer"); }
};

TEST_F(ControlSchemeTest, DirectOneRunsThePointToTheFingersXAtTheSideSpeedAndNeverPastTheSides) {
    BeginWith(TouchType::DirectOne);
    Script().TouchDown(0, Screen(3.5f, -8.0f));
    world.Step();
    // At 7 units a second the point covers about 1.4 units in 0.2 s, so it is still short of the
    // finger's x of 3.5 and runs at full speed for the whole measurement.
    EXPECT_NEAR(Moved(0.2f), 7.0f * 0.2f, 0.15f) << "7 units a second";
    world.Step(Frames(1.0f));
    EXPECT_NEAR(Point0(), 3.5f, 0.01f);
    EXPECT_FALSE(data->booster) << "below the dash line a finger only steers";
    // The last pixel column lies beyond the side limit, so the point has to stop at x 4 instead of
    // under the finger.
    Script().TouchMove(0, {1079.0f, Screen(0.0f, -8.0f).y});
    world.Step(Frames(1.0f));
    EXPECT_EQ(Point0(), 4.0f);
    for (const auto& point : input->centerLine)
        EXPECT_LE(point.x, 4.0f);
}

TEST_F(ControlSchemeTest, DirectOneAFingerAboveTheDashLineSteersAndDashesWhileTheGaugeHoldsMoreThanAFifth) {
    PlaceSoundSystem();
    BeginWith(TouchType::DirectOne);
    EXPECT_GT(touch->BoosterLimitYpos(), 0.0f);
    EXPECT_LT(touch->BoosterLimitYpos(), 1920.0f);
    EXPECT_TRUE(touch->dashCutlineObj->activeSelf());
    // The pixel is worked out before the dash starts and kept, because the check below needs the
    // same screen position under the zoomed camera.
    const Vector2 above = Screen(-2.0f, -2.0f);
    Script().TouchDown(0, above);
    world.Step(Frames(1.0f));
    EXPECT_TRUE(data->booster);
    // The dash zooms the camera in, so the finger now stands over another field x.
    EXPECT_NEAR(Point0(), touch->GetScreenToWorldPosition({above.x, above.y, 0.0f}).x, 0.05f);
    Script().TouchMove(0, Screen(-2.0f, -8.0f));
    world.Step(2);
    EXPECT_FALSE(data->booster) << "back below the line the dash ends";
    Lift(0);
    // With a fifth of the gauge or less every frame above the line asks again, and is refused.
    data->boostergauge = 0.1f * data->maxBoostergauge;
    const int before = DashRefusals();
    Script().TouchDown(0, Screen(0.0f, -2.0f));
    world.Step(10);
    EXPECT_FALSE(data->booster);
    // Ten frames give at least nine refusals, which leaves one frame for the touch to be noticed.
    EXPECT_GE(DashRefusals() - before, 9);
}

TEST_F(ControlSchemeTest, DirectTwoASecondFingerDashesUntilItLiftsButLiftingBothAtOnceDoesNotEndIt) {
    BeginWith(TouchType::DirectTwo);
    Script().TouchDown(0, Screen(2.0f, -8.0f));
    world.Step(Frames(1.0f));
    EXPECT_NEAR(Point0(), 2.0f, 0.05f);
    EXPECT_FALSE(data->booster);
    // The second finger's place is given in pixels, far from the first. It does not steer: its
    // landing alone starts the dash.
    Script().TouchDown(1, {900.0f, 1500.0f});
    world.Step(2);
    EXPECT_TRUE(data->booster);
    EXPECT_EQ(touch->dashBtn[0]->sprite, touch->dashBtnImage[1]) << "the pressed look";
    Lift(1);
    EXPECT_FALSE(data->booster);
    EXPECT_EQ(touch->dashBtn[0]->sprite, touch->dashBtnImage[0]);
    Script().TouchDown(1, {900.0f, 1500.0f});
    world.Step(2);
    ASSERT_TRUE(data->booster);
    // No frame may be stepped between the two lifts. Stepped apart, the second finger's lift would
    // end the dash, as it did above.
    Script().TouchUp(0);
    Script().TouchUp(1);
    world.Step(3);
    EXPECT_TRUE(data->booster);
}

TEST_F(ControlSchemeTest, Button2MovesAtFullSpeedEitherSideOfItsCentreAndOnlyInsideItsArea) {
    BeginWith(TouchType::Button2);
    EXPECT_EQ(touch->centerSize.x, 280.0f);
    EXPECT_EQ(touch->centerSize.y, 480.0f);
    EXPECT_EQ(touch->limitMoveSize, 560.0f);
    // The button's left end is at pixel 790, so the touch at x 950 further down lands on it.
    EXPECT_EQ(touch->limitDashSize, 1080.0f - 20.0f - 270.0f) << "the dash button's left end";
    struct Case {
        const char* what;
        Vector2 finger;
        float speed;
    };
    // The centre is at x 280: 100 and 450 lie well to its sides, while 300 is only 20 pixels off
    // and counts as dead zone. The steering area ends at x 560 and at y 480, a quarter of the 1920
    // pixel height, so 650 and 600 fall outside it.
    for (const Case& c :
         {Case{"left button", {100.0f, 150.0f}, -7.0f}, Case{"right button", {450.0f, 150.0f}, 7.0f},
          Case{"dead zone", {300.0f, 150.0f}, 0.0f}, Case{"above the quarter line", {100.0f, 600.0f}, 0.0f},
          Case{"right of the steering area", {650.0f, 150.0f}, 0.0f}}) {
        SCOPED_TRACE(c.what);
        // The line is put back in the middle for each case, otherwise the distance run in earlier
        // cases could bring it to a side limit and lower the measured speed.
        input->centerLine.assign(4, {0.0f, -3.0f, 0.0f});
        Script().TouchDown(0, c.finger);
        world.Step(2);
        EXPECT_NEAR(Moved(0.25f) / 0.25f, c.speed, 0.3f);
        Lift(0);
    }
    Script().TouchDown(0, {950.0f, 150.0f});
    world.Step(2);
    EXPECT_TRUE(data->booster) << "the dash button";
    Lift(0);
    EXPECT_FALSE(data->booster);
}

TEST_F(ControlSchemeTest, RectangleMovesByTheSticksDeflectionPastItsDeadZoneAndDashesPushedUp) {
    BeginWith(TouchType::Rectangle);
    EXPECT_EQ(touch->padRealSize, 150.0f);
    struct Case {
        float deflection;
        float speed;
    };
    const Vector2 centre{540.0f, 300.0f};
    // Speed is not proportional to the deflection: 0.25 gives nothing, 0.55 half of the full 7 and
    // 0.9 already all of it.
    for (const Case& c : {Case{0.55f, 3.5f}, Case{0.25f, 0.0f}, Case{0.9f, 7.0f}, Case{-0.55f, -3.5f}}) {
        SCOPED_TRACE(c.deflection);
        // From x 0, half a second at 7 units a second plus the two frames before it reaches about
        // 3.7, still inside the limit of 4.
        input->centerLine.assign(4, {0.0f, -3.0f, 0.0f});
        Script().TouchDown(0, centre);
        // The landing needs a frame of its own, since it sets the stick's centre from which the
        // next move is measured.
        world.Step();
        EXPECT_TRUE(touch->touchModes[3]->activeSelf()) << "the stick shows where the finger landed";
        EXPECT_EQ(touch->rectangleBg->position().x, centre.x);
        Script().TouchMove(0, {centre.x + c.deflection * 150.0f, centre.y});
        world.Step(2);
        EXPECT_NEAR(Moved(0.5f) / 0.5f, c.speed, 0.15f);
        Lift(0);
        EXPECT_FALSE(touch->touchModes[3]->activeSelf());
    }
    Script().TouchDown(0, centre);
    world.Step();
    // The finger goes 105 pixels straight up, so there is no sideways deflection in this push.
    Script().TouchMove(0, {centre.x, centre.y + 0.7f * 150.0f});
    world.Step(2);
    EXPECT_TRUE(data->booster);
    Lift(0);
    world.Step(10);
    EXPECT_TRUE(data->booster) << "a stick dash goes on after the finger lifts";
}

TEST_F(ControlSchemeTest, WhileThePausePopupIsOpenFingersAreIgnoredButPointZeroStillClosesOnTheLastTarget) {
    BeginWith(TouchType::DirectOne);
    Script().TouchDown(0, Screen(3.0f, -8.0f));
    // Three frames move the point only about 0.35 units, which leaves most of the way to x 3 for
    // the time after the pause.
    world.Step(3);
    auto* pause = engine::FindObjectOfType<PausePopup>();
    pause->SetOpenPopUp();
    ASSERT_FALSE(input->isInput);
    ASSERT_EQ(MyTime::TimeScale(), 0.0f);
    Script().TouchMove(0, Screen(-3.0f, -8.0f));
    const float before = Point0();
    world.Step(Frames(1.0f));
    EXPECT_GT(Point0(), before) << "still towards x 3";
    EXPECT_LE(Point0(), 3.0f);
}

TEST_F(ControlSchemeTest, AReachTimeOfZeroMovesAtOnceInsteadOfGivingNaN) {
    BeginWith(TouchType::DirectOne);
    touch->currentPosition = {1.0f, input->centerLine[0].y, 0.0f};
    touch->reachTime = 0.0f;
    // At time scale 0 the frame's time step is 0 as well, so dividing it by a reach time of 0
    // would be 0 / 0. The point has to land exactly on the target's x of 1.
    engine::Time::SetTimeScale(0.0f);
    world.Step();
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(std::isnan(Point0()));
    EXPECT_EQ(Point0(), 1.0f);
}

TEST_F(ControlSchemeTest, ThePcSchemeChosenThroughTheFifthToggleSteersByTheAxesAndDashesOnTheUpArrow) {
    PlaceSoundSystem();
    BeginWith(TouchType::DirectOne);
    auto* pause = engine::FindObjectOfType<PausePopup>();
    pause->SetOpenPopUp();
    world.Step();
    finger.Click("Control5Toggle");
    finger.Click("ResumeBtn");
    world.Step(2);
    ASSERT_EQ(input->touchType, TouchType::PC);
    InputController* keyboard = input->inputController.get();
    ASSERT_TRUE(keyboard->gameObject()->activeInHierarchy());
    EXPECT_FALSE(touch->gameObject()->activeInHierarchy());
    struct Case {
        const char* axis;
        float value;
        float speed;
    };
    // The axis value scales the speed and is capped at full deflection: -0.5 gives -3.5, while 3
    // still gives 7 and not 21.
    for (const Case& c :
         {Case{"Horizontal", 1.0f, 7.0f}, Case{"Joy LStick_H", -0.5f, -3.5f}, Case{"DpadHorizontal", 3.0f, 7.0f}}) {
        SCOPED_TRACE(c.axis);
        input->centerLine.assign(4, {0.0f, -3.0f, 0.0f});
        Script().SetAxis(c.axis, c.value);
        world.Step();
        EXPECT_NEAR(Moved(0.5f) / 0.5f, c.speed, 0.05f);
        // The touch controller's target is kept on point 0 although its object is inactive under
        // this scheme.
        EXPECT_EQ(touch->currentPosition, input->centerLine[0]);
        Script().SetAxis(c.axis, 0.0f);
    }
    // The keyboard's up arrow and the game controller's buttons 0 and 14 dash while held.
    for (const engine::KeyCode key :
         {engine::KeyCode::UpArrow, engine::KeyCode::JoystickButton0, engine::KeyCode::JoystickButton14}) {
        SCOPED_TRACE(static_cast<int>(key));
        // A full gauge for each key means that a missing dash can only come from the key.
        data->boostergauge = data->maxBoostergauge;
        Script().KeyDown(key);
        world.Step(2);
        EXPECT_TRUE(data->booster);
        Script().KeyUp(key);
        world.Step(2);
        EXPECT_FALSE(data->booster);
    }
    // The dash needs its gauge.
    data->boostergauge = 0.1f * data->maxBoostergauge;
    const int before = DashRefusals();
    Script().KeyDown(engine::KeyCode::JoystickButton14);
    world.Step(2);
    EXPECT_FALSE(data->booster);
    // Unlike a finger held above the dash line, which asks again each frame, a held button asks
    // just once.
    EXPECT_EQ(DashRefusals() - before, 1) << "asked once, on the press";
}

// The scheme saved in an earlier launch steers from the battle's first frame, through the desktop
// window's real key events: the keyboard's controller is the active one under PC, and only then.
TEST_F(ControlSchemeTest, TheSavedPcSchemeSteersByTheWindowsArrowKeysFromTheBattlesStart) {
    struct Case {
        TouchType saved;
        bool keyboard;
        float speed; // of point 0 while the right arrow is held
    };
    PlaceSoundSystem();
    for (const Case& c : {Case{TouchType::PC, true, 7.0f}, Case{TouchType::DirectOne, false, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.saved));
        auto window = std::make_unique<engine::test::DesktopWindow>(world.engine());
        BeginWith(c.saved);
        EXPECT_EQ(input->inputController->gameObject()->activeInHierarchy(), c.keyboard);
        touch->currentPosition = input->centerLine[0];
        window->Key(true, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
        world.Step();
        // Under DirectOne the same key press has to leave the line where it is, so the expected
        // speed there is 0.
        EXPECT_NEAR(Moved(0.5f) / 0.5f, c.speed, 0.05f);
        window->Key(false, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
        world.Step();
        EXPECT_NEAR(Moved(0.2f), 0.0f, 0.01f) << "stops when the key is let go";
        data->boostergauge = data->maxBoostergauge;
        window->Key(true, SDL_SCANCODE_UP, SDLK_UP);
        world.Step(2);
        EXPECT_EQ(data->booster, c.keyboard) << "the up arrow dashes under PC";
        window->Key(false, SDL_SCANCODE_UP, SDLK_UP);
        world.Step(2);
        EXPECT_FALSE(data->booster);
        window.reset();
        // Script() needs a scripted source to hand back, so one is put in again once the window
        // with its own events is gone.
        world.engine().Module<engine::InputSystem>().SetSource(std::make_unique<engine::ScriptedInput>());
    }
}

} // namespace

} // namespace battle_ControlSchemeTest
