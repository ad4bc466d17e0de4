/*
 * Scripts fingers and keys and checks what the touch notifier makes of them: down, move and up
 * events in world units, a slot per finger, and a back key event. The fixture's listeners write
 * each event as a line of text, so a whole frame can be compared with a list, order included.
 * Input is scripted before the frame that reads it. The last test replaces the live state by
 * forced values.
 */
#include "Runtime/TouchNotifier/TouchNotifier.h"
#include "Runtime/EventNotifyer/EventNotifyer.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Runtime_TouchNotifier_TouchNotifierTest {

using engine::Vector2;
using KesUtil::EventNotifyer::EventNotifyer;
using KesUtil::EventNotifyer::IEventNotifyObject;
using KesUtil::EventNotifyer::MarkedEventMethod;
using KesUtil::EventNotifyer::SubscribeEventAttribute;
using KesUtil::TouchNotifier::TouchNotifier;

namespace {

// Touches in world units: the test camera shows 100 screen pixels per unit, (0, 0) at the centre.
Vector2 Screen(float x, float y) {
    return {540 + x * 100, 960 + y * 100};
}

// The stream prints six significant digits at most, so small rounding errors from the pixel
// conversion vanish and (1.5, 2) reads "(1.5,2)".
std::string Text(Vector2 v) {
    std::ostringstream out;
    out << "(" << v.x << "," << v.y << ")";
    return out.str();
}

// A notifier of a hosting scene that marks a method for the back key's named event.
class SceneNotifier : public TouchNotifier {
public:
    std::vector<MarkedEventMethod> MarkedEventMethods() override {
        // The mark names no target type; the event is raised on this very object, which thus
        // receives its own back key.
        return {{{SubscribeEventAttribute(BUTTON_ESC)}, [this] { ++escapes; }}};
    }
    int escapes = 0;
};

class BackKeyListener : public IEventNotifyObject {
public:
    std::vector<MarkedEventMethod> MarkedEventMethods() override {
        // The target type is the base class TouchNotifier while the test subscribes to a
        // SceneNotifier, so the match has to accept a derived type.
        return {{{SubscribeEventAttribute(TouchNotifier::BUTTON_ESC).SetTargetType<TouchNotifier>()},
                 [this] { ++escapes; }}};
    }
    int escapes = 0;
};

class TouchNotifierTest : public testing::Test {
protected:
    TouchNotifierTest() {
        engine::Debug::SetEcho(false);
        notifier = engine::GameObject::Create("Touch")->AddComponent<SceneNotifier>();
        notifier->OnTouchDown.AddListener(
            [this](Vector2 p, int f) { events.push_back("down " + Text(p) + " " + std::to_string(f)); });
        notifier->OnTouchMove.AddListener([this](Vector2 s, Vector2 c, int f) {
            events.push_back("move " + Text(s) + Text(c) + " " + std::to_string(f));
        });
        notifier->OnTouchUp.AddListener([this](Vector2 s, Vector2 c, int f) {
            events.push_back("up " + Text(s) + Text(c) + " " + std::to_string(f));
        });
    }
    ~TouchNotifierTest() override { engine::Debug::SetEcho(true); }

    engine::ScriptedInput& script() { return *engine::Input::script(); }
    // The events of the next frame.
    std::vector<std::string> Frame() {
        // Emptied before the step, so an event is seen in the frame that raised it and not again.
        events.clear();
        world.Step();
        return events;
    }

    // Members are built in the order of declaration, so the world exists before the canvas is made
    // in it.
    engine::test::TestWorld world;
    engine::Transform* canvas = test_canvas::MakeCanvas();
    SceneNotifier* notifier = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(TouchNotifierTest, EachFingerGivesDownMoveAndUpInWorldUnits) {
    script().TouchDown(0, Screen(1, 2));
    script().TouchDown(3, Screen(-2, 0));
    // Finger 3 keeps its own number as its slot although it is the second touch of the frame.
    EXPECT_EQ(Frame(), (Events{"down (1,2) 0", "down (-2,0) 3"}));
    EXPECT_TRUE(notifier->IsEnableTouch(3));
    EXPECT_EQ(notifier->TouchCount(), 2);
    EXPECT_EQ(Text(notifier->GetTouch(3)), "(-2,0)");
    EXPECT_EQ(Frame(), Events{}) << "fingers resting on their start raise nothing";

    // A move carries the start and the present position. It is raised for the distance from the
    // start, not from the previous frame, which is why a finger held still half a unit away
    // repeats it.
    script().TouchMove(0, Screen(1.5f, 2));
    EXPECT_EQ(Frame(), (Events{"move (1,2)(1.5,2) 0"}));
    EXPECT_EQ(Frame(), (Events{"move (1,2)(1.5,2) 0"})) << "held away from its start it moves every frame";

    script().TouchUp(0);
    script().TouchUp(3);
    // This listener was added after the fixture's, so its "slots" line follows each "up". It looks
    // up both slots from inside the event; freeing them one by one would show "-3" in the first
    // line.
    notifier->OnTouchUp.AddListener([this](Vector2, Vector2, int) {
        events.push_back(std::string("slots ") + (notifier->IsEnableTouch(0) ? "0" : "-") +
                         (notifier->IsEnableTouch(3) ? "3" : "-"));
    });
    EXPECT_EQ(Frame(), (Events{"up (1,2)(1.5,2) 0", "slots --", "up (-2,0)(-2,0) 3", "slots --"}))
        << "both slots are free before either up is raised, each up with its own end";
    EXPECT_EQ(notifier->TouchCount(), 0);
}

TEST_F(TouchNotifierTest, ACancelledTouchKeepsItsSlotUntilTheFingerBeginsAgain) {
    script().TouchDown(1, Screen(0, 0));
    Frame();
    // Move and cancel fall into one frame: the move is still raised, the cancel itself raises
    // nothing.
    script().TouchMove(1, Screen(0, 1));
    script().TouchCancel(1);
    EXPECT_EQ(Frame(), (Events{"move (0,0)(0,1) 1"}));
    // The touch is already cancelled, so lifting the finger gives no up and the slot goes on
    // counting as active.
    script().TouchUp(1);
    EXPECT_EQ(Frame(), Events{});
    EXPECT_TRUE(notifier->IsEnableTouch(1));
    EXPECT_EQ(notifier->TouchCount(), 1);

    script().TouchDown(1, Screen(2, 2));
    EXPECT_EQ(Frame(), (Events{"down (2,2) 1"})) << "a new down, no up for the old touch";
    EXPECT_EQ(Text(notifier->GetStartPosition(1)), "(2,2)");
}

TEST_F(TouchNotifierTest, ATouchOnTheUiOrOfAnUnknownFingerIsNotTaken) {
    // The panel covers 100 pixels to each side of the centre, one unit, so finger 0 lands on it.
    // Finger 40 lands off the panel but has no slot.
    test_canvas::Rect("Panel", canvas, {0, 0}, {200, 200})->AddComponent<engine::Image>();
    script().TouchDown(0, Screen(0, 0));
    script().TouchDown(40, Screen(3, 3));
    EXPECT_EQ(Frame(), Events{});
    // Sliding off the panel does not help: a touch that began on the UI stays untaken until it
    // ends.
    script().TouchMove(0, Screen(4, 4));
    EXPECT_EQ(Frame(), Events{});
    script().TouchUp(0);
    EXPECT_EQ(Frame(), Events{});
    EXPECT_FALSE(notifier->IsEnableTouch(0));
}

TEST_F(TouchNotifierTest, OnlyFiveTouchesAreReadAndTooManyAreIgnored) {
    // Six slots are marked active beforehand. The sixth touch is never read, so without this slot
    // 5 would not be active in the checks below.
    notifier->SetTouchCountForced(6);
    for (int finger = 0; finger < 6; ++finger)
        script().TouchDown(finger, Screen(static_cast<float>(finger), 0));
    EXPECT_EQ(Frame().size(), 5u) << "the sixth touch of the frame is not read";
    // Finger 5 is still the sixth touch in the list when it ends, hence beyond the five that are
    // read.
    script().TouchUp(5);
    EXPECT_EQ(Frame(), Events{});
    EXPECT_TRUE(notifier->IsEnableTouch(5)) << "nor is its end: the slot stays active";

    // Fingers 6 to 41 are 36 new touches; with 0 to 4 still down that makes 41. The move of finger
    // 0 would raise an event in a frame that is read.
    for (int finger = 6; finger <= 41; ++finger)
        script().TouchDown(finger, Screen(0, 0));
    script().TouchMove(0, Screen(0, 3));
    EXPECT_EQ(Frame(), Events{}) << "41 touches: no event at all";
    EXPECT_EQ(notifier->TouchCount(), 6) << "and the slots are as they were";
}

TEST_F(TouchNotifierTest, EscapeRaisesTheBackKeyAndItsNamedEvent) {
    BackKeyListener listener;
    EventNotifyer::SubscribeByAttribute(notifier, &listener);
    int backKeys = 0;
    // The back key has no finger behind it, so the event carries the position (0, 0).
    notifier->OnTouchBackKey.AddListener([&](Vector2 p) {
        EXPECT_EQ(Text(p), "(0,0)");
        ++backKeys;
    });
    script().KeyDown(engine::KeyCode::Escape);
    world.Step();
    EXPECT_EQ(backKeys, 0) << "the key acts when it is released";
    script().KeyUp(engine::KeyCode::Escape);
    world.Step();
    EXPECT_EQ(backKeys, 1);
    // One release reaches both the notifier's own marked method and the outside listener, once
    // each.
    EXPECT_EQ(notifier->escapes, 1);
    EXPECT_EQ(listener.escapes, 1);
}

TEST_F(TouchNotifierTest, ForcedStateStandsInForTheFingers) {
    // A forced count of 3 makes slots 0 to 2 active without a finger.
    notifier->SetTouchCountForced(3);
    EXPECT_EQ(notifier->TouchCount(), 3);
    EXPECT_TRUE(notifier->IsEnableTouch(2));
    EXPECT_FALSE(notifier->IsEnableTouch(3));
    notifier->SetStartPositionForced(0, {7, 8});
    EXPECT_EQ(Text(notifier->GetTouch(0)), "(7,8)") << "no live touch: the start position";

    script().TouchDown(0, Screen(1, 1));
    notifier->SetEnableUpdate(false);
    EXPECT_EQ(Frame(), Events{}) << "the reading is off";
    // Switching off the reading stops the events, yet GetTouch still looks up the live finger.
    EXPECT_EQ(Text(notifier->GetTouch(0)), "(1,1)");
    // From here the forced start position wins even over a finger that is down.
    notifier->SetGetTouchReturnForced(true);
    EXPECT_EQ(Text(notifier->GetTouch(0)), "(7,8)");
    notifier->SetTouchCountForced(0);
    EXPECT_EQ(notifier->TouchCount(), 0);
    // Forty has no slot; the lookup throws instead of returning a position.
    EXPECT_THROW(notifier->GetStartPosition(40), std::out_of_range);
}

} // namespace Runtime_TouchNotifier_TouchNotifierTest
