/*
 * Feeds scripted fingers through a touch notifier into a controller that tells single touches from
 * a two-finger gesture. Single touches come back as callbacks, which the fixture logs by name,
 * while the gesture changes the scale and position of a board. A test scripts the touches first
 * and then runs one frame, since the notifier reads input during the world step.
 */
#include "Runtime/TouchNotifier/MultiTouchController.h"
#include "Runtime/TouchNotifier/TouchNotifier.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Runtime_TouchNotifier_MultiTouchControllerTest {

using engine::Vector2;
using KesUtil::TouchNotifier::MultiTouchController;
using KesUtil::TouchNotifier::TouchNotifier;

namespace {

// Turns world units into pixels, 100 to the unit around the centre (540, 960): Screen(-1, 0) is
// the pixel (440, 960).
Vector2 Screen(float x, float y) {
    return {540 + x * 100, 960 + y * 100};
}

class MultiTouchControllerTest : public testing::Test {
protected:
    MultiTouchControllerTest() {
        test_canvas::MakeCanvas();
        notifier = engine::GameObject::Create("Touch")->AddComponent<TouchNotifier>();
        board = engine::GameObject::CreateRect("Board")->rectTransform();
        engine::GameObject* holder = engine::GameObject::Create("Pinch");
        // The object stays inactive until target and notifier are set, so that the controller does
        // not start up without them.
        holder->SetActive(false);
        controller = holder->AddComponent<MultiTouchController>();
        controller->targetTrasnform = board;
        controller->touchNotifier = notifier;
        holder->SetActive(true);
        controller->onSingleTouchDown = [this](Vector2) { calls.push_back("down"); };
        controller->onSingleTouchMove = [this](Vector2, Vector2) { calls.push_back("move"); };
        controller->onSingleTouchUp = [this](Vector2, Vector2) { calls.push_back("up"); };
    }

    engine::ScriptedInput& script() { return *engine::Input::script(); }
    // Runs one frame and returns the callbacks of that frame alone, because the log is emptied
    // first.
    std::vector<std::string> Frame() {
        calls.clear();
        world.Step();
        return calls;
    }

    engine::test::TestWorld world;
    TouchNotifier* notifier = nullptr;
    engine::RectTransform* board = nullptr;
    MultiTouchController* controller = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(MultiTouchControllerTest, TwoFingersZoomAndPanTheTargetAboutTheirMidPoint) {
    // The board starts off the fingers' mid point, so zooming about that point must also shift it.
    // At (0, 0) a zoom that forgot the shift would pass unnoticed.
    board->SetLocalPosition({1, 0, 0});
    script().TouchDown(0, Screen(-1, 0));
    // The first finger alone is still an ordinary single touch; the second one turns it into a
    // gesture without a callback of its own.
    EXPECT_EQ(Frame(), Calls{"down"});
    script().TouchDown(1, Screen(1, 0));
    EXPECT_EQ(Frame(), Calls{}) << "finger 1 starts the gesture";
    EXPECT_TRUE(controller->IsMultiTouch());

    // Finger 1 from (1, 0) to (3, 0): the distance to finger 0 doubles, so the zoom does; the mid
    // point was (0, 0), 1 unit left of the board, so the board moves by finger 1's travel (2)
    // and by (1 - 2) x (-1).
    script().TouchMove(1, Screen(3, 0));
    EXPECT_EQ(Frame(), Calls{});
    EXPECT_FLOAT_EQ(controller->Scale(), 2);
    EXPECT_FLOAT_EQ(board->localScale().x, 2);
    EXPECT_FLOAT_EQ(board->localPosition().x, 1 + 2 + 1);
    EXPECT_FLOAT_EQ(board->localPosition().y, 0);

    script().TouchMove(0, Screen(-1, 1));
    EXPECT_EQ(Frame(), Calls{}) << "finger 0 only anchors the gesture";
}

TEST_F(MultiTouchControllerTest, LiftingTheSecondFingerLeavesTheFirstAsASingleTouchThatEndsTheGesture) {
    script().TouchDown(0, Screen(0, 0));
    script().TouchDown(1, Screen(2, 0));
    // Both fingers land in the same frame, which starts the gesture just as landing one after the
    // other does.
    Frame();
    ASSERT_TRUE(controller->IsMultiTouch());
    script().TouchUp(1);
    Frame();
    EXPECT_TRUE(controller->IsMultiTouch()) << "finger 0 is still down";
    script().TouchMove(0, Screen(0, 1));
    // With one finger left its moves reach the single callback again, although IsMultiTouch stays
    // true until that finger lifts too.
    EXPECT_EQ(Frame(), Calls{"move"});
    script().TouchUp(0);
    EXPECT_EQ(Frame(), Calls{}) << "its up ends the gesture instead of reaching the single callback";
    EXPECT_FALSE(controller->IsMultiTouch());
}

TEST_F(MultiTouchControllerTest, SingleModeWhenDisabledOrWithFingersBeyondTen) {
    struct Case {
        const char* name;
        bool enabled;
        int first, second;
        Calls landing;
    };
    // Switched off, two fingers give one "down" between them: the second is not reported. Fingers
    // 11 and 12 give no call at all, so an empty landing also means that no move and no up are
    // expected later.
    const Case cases[] = {
        {"switched off", false, 0, 1, Calls{"down"}},
        {"fingers above 10", true, 11, 12, Calls{}},
    };
    for (const Case& c : cases) {
        // The second case turns the controller on again after the first has turned it off. Both
        // fingers are lifted at the end of a pass, so the next one starts with none down.
        controller->SetEnable(c.enabled);
        script().TouchDown(c.first, Screen(0, 0));
        script().TouchDown(c.second, Screen(1, 0));
        EXPECT_EQ(Frame(), c.landing) << c.name;
        script().TouchMove(c.first, Screen(0, 2));
        script().TouchMove(c.second, Screen(3, 0));
        EXPECT_EQ(Frame(), c.landing.empty() ? Calls{} : Calls{"move"}) << c.name;
        EXPECT_FALSE(controller->IsMultiTouch()) << c.name;
        // The fingers go from 1 unit apart to about 3.6, from (0, 2) to (3, 0), so a gesture
        // started by mistake would show up in the scale.
        EXPECT_FLOAT_EQ(board->localScale().x, 1) << c.name;
        script().TouchUp(c.first);
        script().TouchUp(c.second);
        EXPECT_EQ(Frame(), c.landing.empty() ? Calls{} : Calls{"up"}) << c.name;
    }
}

TEST_F(MultiTouchControllerTest, AnInactiveControllerIgnoresTouchesAndADestroyedOneLetsGo) {
    controller->gameObject()->SetActive(false);
    script().TouchDown(0, Screen(0, 0));
    EXPECT_EQ(Frame(), Calls{});
    script().TouchUp(0);
    Frame();
    // Deactivation does not unsubscribe: the listener is still registered and the touch is ignored
    // inside the controller.
    EXPECT_EQ(notifier->OnTouchDown.GetListenerCount(), 1);
    engine::Destroy(controller->gameObject());
    // The step gives the destruction a frame to take effect. Afterwards the three listeners must
    // be gone, or the notifier would call into a dead controller.
    world.Step();
    EXPECT_EQ(notifier->OnTouchDown.GetListenerCount(), 0);
    EXPECT_EQ(notifier->OnTouchMove.GetListenerCount(), 0);
    EXPECT_EQ(notifier->OnTouchUp.GetListenerCount(), 0);
}

} // namespace Runtime_TouchNotifier_MultiTouchControllerTest
