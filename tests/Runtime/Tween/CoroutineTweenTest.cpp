/*
 * Pins the frame timing of an alpha fade run as a coroutine: which steps run inside the call,
 * which at the end of a frame, and when the callback fires. The fixture makes an image in the test
 * world, and Tick moves the frames on. A small component starts the fade from inside an update
 * where the timing depends on it.
 */
#include "TweenTestWorld.h"

#include "Runtime/Tween/CoroutineTween.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <functional>

namespace Runtime_Tween_CoroutineTweenTest {

using KesUtil::Tween::CoroutineTween;

namespace {

class Caller : public engine::Component {
public:
    std::function<void()> once;
    void Update() override {
        if (once) {
            // Moved out and cleared before the call, so the function runs once and may set a new
            // one without it being wiped afterwards.
            auto run = std::move(once);
            once = nullptr;
            run();
        }
    }
};

class CoroutineTweenTest : public TweenTestWorld {
protected:
    void SetUp() override {
        TweenTestWorld::SetUp();
        image = engine::GameObject::CreateRect("Spot")->AddComponent<engine::Image>();
        // Red is non-zero so a test can see that a fade leaves it alone.
        image->color = {0.3f, 0.6f, 0.9f, 0.0f};
    }
    engine::Image* image = nullptr;
};

} // namespace

TEST_F(CoroutineTweenTest, TakesTwoStepsInTheFrameOfTheCallThenOnePerFrame) {
    auto* caller = engine::GameObject::Create("Caller")->AddComponent<Caller>();
    int calledBackAt = -1;
    int start = -1;
    caller->once = [&] {
        start = Frame();
        CoroutineTween::Alpha(image, 0, 1, 1, [&] { calledBackAt = Frame(); });
        EXPECT_EQ(image->color.a, 0.25f) << "the first step runs inside the call";
    };
    Tick();
    EXPECT_EQ(image->color.a, 0.5f) << "and the second at the end of that frame";
    EXPECT_EQ(image->color.r, 0.3f);
    Tick();
    EXPECT_EQ(image->color.a, 0.75f);
    Tick();
    EXPECT_EQ(image->color.a, 1.0f);
    // Full alpha is reached one frame before the callback, which comes on the fourth tick, three
    // frames after the starting one.
    EXPECT_EQ(calledBackAt, -1);
    Tick();
    EXPECT_EQ(calledBackAt, start + 3);
}

TEST_F(CoroutineTweenTest, AFadeToItsOwnStartCallsBackAtOnce) {
    bool calledBack = false;
    CoroutineTween::Alpha(image, 0.3f, 0.3f, 1, [&] { calledBack = true; });
    EXPECT_TRUE(calledBack);
    EXPECT_EQ(image->color.a, 0.3f);
}

TEST_F(CoroutineTweenTest, IgnoresTheTimeScaleAndSurvivesAZeroTime) {
    engine::Time::SetTimeScale(0);
    // A fade on scaled time would stay at 1 here.
    CoroutineTween::Alpha(image, 1, 0.5f, 1);
    Tick(2);
    EXPECT_EQ(image->color.a, 0.5f);
    bool calledBack = false;
    CoroutineTween::Alpha(image, 0, 1, 0, [&] { calledBack = true; });
    // With a time of zero the end value is already set inside the call.
    EXPECT_EQ(image->color.a, 1.0f);
    Tick();
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(calledBack);
}

} // namespace Runtime_Tween_CoroutineTweenTest
