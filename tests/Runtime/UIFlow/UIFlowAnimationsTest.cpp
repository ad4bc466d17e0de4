/*
 * Runs the swipe and scale animations on a bare layer object and inside screens of a live flow, in
 * fixed steps. The table test reads the layer's transform right after the call, steps to one frame
 * before the end, then steps past it. The later tests hand the close animations to a screen's
 * close hook, where the value they return tells the flow to show the next screen at once and the
 * finish callback tells it that the move is over.
 */
#include "FlowScreen.h"

#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenTracker.h"
#include "Runtime/UIFlow/UIFlowAnimations.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

#include <gtest/gtest.h>

#include <variant>

namespace Runtime_UIFlow_UIFlowAnimationsTest {

using engine::GameObject;
using engine::Vector3;
using KesUtil::Tween::EaseType;
using KesUtil::UIFlow::CloseMode;
using KesUtil::UIFlow::OnCloseUIResult;
using KesUtil::UIFlow::OpenMode;
using KesUtil::UIFlow::UIFlowAnimations;

namespace {

// Frames of 0.05 s, so that the default times end on a frame.
class UIFlowAnimationsTest : public FlowTest {
protected:
    // The pose matches no start or end value in the table, so an axis that an animation leaves
    // alone shows up. Swipes are expected to reset z from 9 to 0, while the scale animation must
    // keep z at 5.
    UIFlowAnimationsTest() {
        world.engine().SetFixedStep(0.05f);
        layer = GameObject::Create("Layer");
        layer->transform()->SetLocalPosition({50, 70, 9});
        layer->transform()->SetLocalScale({2, 2, 5});
    }

    Vector3 Position() const { return layer->transform()->localPosition(); }
    Vector3 Scale() const { return layer->transform()->localScale(); }

    GameObject* layer = nullptr;
};

// Non-fatal checks, so a failure on one axis still reports the others, each with the case's text.
void ExpectVector(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
}

TEST_F(UIFlowAnimationsTest, EachAnimationSetsItsStartAtOnceAndEndsAtItsEndValues) {
    using Result = std::variant<KesUtil::Tween::Tween*, OnCloseUIResult>;
    // Shared by all the cases through the reference in `finish`, so it has to go back to 0 before
    // each run.
    int finished = 0;
    const auto finish = [&] { ++finished; };
    // `start` is compared before any frame has run and `end` after the full time. `ease` and
    // `time` are compared with the tween only where one is returned; for the closes, `time` still
    // sets how many frames are stepped.
    struct Case {
        const char* what;
        std::function<Result(GameObject*)> run;
        bool scale;
        Vector3 start, end;
        EaseType ease;
        float time;
        int finishCalls;
    };
    // The open functions return a reference to their tween and the close functions a result for
    // the flow; taking the address lets both fit in one variant.
    const auto tween = [](KesUtil::Tween::Tween& t) { return Result(&t); };
    const Case cases[] = {
        {"horizontal open",
         [&](GameObject* l) { return tween(UIFlowAnimations::OpenSwipeHorizontal(l)); },
         false,
         {-600, 0, 0},
         {0, 0, 0},
         EaseType::InOutQuart,
         0.3f,
         0},
        {"horizontal open from the right",
         [&](GameObject* l) { return tween(UIFlowAnimations::OpenSwipeHorizontal(l, 400, 0.5f)); },
         false,
         {400, 0, 0},
         {0, 0, 0},
         EaseType::InOutQuart,
         0.5f,
         0},
        {"horizontal close",
         [&](GameObject* l) { return Result(UIFlowAnimations::CloseSwipeHorizontal(l, finish)); },
         false,
         {0, 0, 0},
         {-600, 0, 0},
         EaseType::InOutQuart,
         0.3f,
         1},
        {"vertical open keeps the linear ease",
         [&](GameObject* l) { return tween(UIFlowAnimations::OpenSwipeVertical(l)); },
         false,
         {0, -1200, 0},
         {0, 0, 0},
         EaseType::Linear,
         0.3f,
         0},
        {"vertical open with a callback and an ease",
         [&](GameObject* l) {
             // The one open case that passes a callback, so it expects one finish call where the
             // other opens expect none.
             return tween(UIFlowAnimations::OpenSwipeVertical(l, -800, 0.2f, finish, EaseType::OutCubic));
         },
         false,
         {0, -800, 0},
         {0, 0, 0},
         EaseType::OutCubic,
         0.2f,
         1},
        {"vertical close",
         [&](GameObject* l) { return Result(UIFlowAnimations::CloseSwipeVertical(l, finish)); },
         false,
         {0, 0, 0},
         {0, -1200, 0},
         EaseType::InOutQuart,
         0.3f,
         1},
        {"scale down",
         [&](GameObject* l) { return tween(UIFlowAnimations::OpenScaleDown(l)); },
         true,
         {1.3f, 1.3f, 5},
         {1, 1, 5},
         EaseType::Linear,
         0.15f,
         0},
    };
    for (const Case& c : cases) {
        // The previous case left the layer at its end values, which could pass for a correct start
        // in the next one.
        layer->transform()->SetLocalPosition({50, 70, 9});
        layer->transform()->SetLocalScale({2, 2, 5});
        finished = 0;
        const Result result = c.run(layer);
        const auto value = [&] { return c.scale ? Scale() : Position(); };
        ExpectVector(value(), c.start, std::string(c.what) + ", at once");

        // Stays null for the closes, which skips the tween checks below.
        KesUtil::Tween::Tween* made = nullptr;
        if (auto* returned = std::get_if<KesUtil::Tween::Tween*>(&result)) {
            made = *returned;
        } else {
            EXPECT_EQ(std::get<OnCloseUIResult>(result), OnCloseUIResult::WaitForFinishCallbackAndFastDisplayNext)
                << c.what;
        }
        if (made) {
            EXPECT_EQ(made->GetEaseType(), c.ease) << c.what;
            EXPECT_FLOAT_EQ(made->Time(), c.time) << c.what;
            EXPECT_TRUE(made->IsPlaying()) << c.what;
        }
        // One frame before the end the layer is still on its way.
        const int frames = static_cast<int>(c.time / 0.05f + 0.5f);
        // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under a whole
        // number does not lose one. For 0.3 s the count is 6 and this runs 5 steps; for 0.15 s it
        // is 3 and this runs 2.
        world.Step(frames - 1);
        EXPECT_EQ(finished, 0) << c.what;
        // Ends two frames after the nominal end, so a second finish call or a drift away from the
        // end value would be seen as well.
        world.Step(3);
        ExpectVector(value(), c.end, std::string(c.what) + ", at the end");
        EXPECT_EQ(finished, c.finishCalls) << c.what;
        if (!c.scale) ExpectVector(Scale(), {2, 2, 5}, std::string(c.what) + " leaves the scale");
    }
}

TEST_F(UIFlowAnimationsTest, TheScaleIsBetweenItsEndsWhileItRuns) {
    UIFlowAnimations::OpenScaleDown(layer);
    world.Step(2);
    EXPECT_LT(Scale().x, 1.3f);
    EXPECT_GT(Scale().x, 1.0f);
}

// A screen whose content slides out and whose next screen shows at once.
struct SlidingScreen : FlowScreen {
    // Has to be set before the first close. Only this child slides; the screen object is the one
    // the flow deactivates.
    engine::Ref<GameObject> content;
    OnCloseUIResult OnClosedUI(IUIFlowObject* fromUI, std::function<void()> finishCallback,
                               const std::any& parameter) override {
        // The base gets a copy of the callback, so this call must come before the move below,
        // which empties it. Its own result is dropped in favour of the animation's.
        FlowScreen::OnClosedUI(fromUI, finishCallback, parameter);
        return UIFlowAnimations::CloseSwipeHorizontal(content.get(), std::move(finishCallback));
    }
};

TEST_F(UIFlowAnimationsTest, AScreenThatSlidesOutShowsTheNextAtOnceAndHidesWhenTheSlideEnds) {
    FlowScreen* below = Screen("Below");
    auto* sliding = GameObject::Create("Sliding")->AddComponent<SlidingScreen>();
    sliding->journal = &journal;
    sliding->content = GameObject::Create("Content", sliding->transform());
    flow.Enter(below, OpenMode::Change);
    flow.Enter(sliding, OpenMode::Overlap);
    flow.Back(CloseMode::Disable);
    // No frame has run yet: the screen below is already current although the slide has only begun.
    EXPECT_EQ(flow.CurrentUI(), below);
    EXPECT_TRUE(sliding->gameObject()->activeSelf());
    EXPECT_TRUE(flow.IsMoving());
    // Eight steps are 0.4 s, past the 0.3 s slide whose finish callback hides the screen.
    world.Step(8);
    EXPECT_FALSE(sliding->gameObject()->activeSelf());
    EXPECT_FALSE(flow.IsMoving());
    EXPECT_FLOAT_EQ(sliding->content->transform()->localPosition().x, -600);
}

TEST_F(UIFlowAnimationsTest, ACloseWithoutTheFinishCallbackLeavesTheFlowBusy) {
    FlowScreen* below = Screen("Below");
    FlowScreen* closing = Screen("Closing");
    // The animation gets no callback, so nothing reports the end of the close to the flow. It
    // moves the fixture's layer, not the closing screen.
    closing->onClosed = [&](FlowScreen&) { return UIFlowAnimations::CloseSwipeVertical(layer); };
    flow.Enter(below, OpenMode::Change);
    flow.Enter(closing, OpenMode::Overlap);
    flow.Back(CloseMode::Disable);
    // 0.5 s is well past the 0.3 s animation: the layer has arrived, yet the move stays open.
    world.Step(10);
    EXPECT_FLOAT_EQ(Position().y, -1200);
    EXPECT_TRUE(flow.IsMoving());
    EXPECT_EQ(flow.CurrentUI(), below);
}

} // namespace

} // namespace Runtime_UIFlow_UIFlowAnimationsTest
