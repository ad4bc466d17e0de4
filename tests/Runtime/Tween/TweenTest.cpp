/*
 * Follows a single tween through its life: creation, first step, repeats, pause, skip, cancel,
 * clear and copy, with the callbacks fired on the way. Time moves by 0.25 per tick, so a tween of
 * one second takes four ticks and its rate can be compared exactly. A tween starts playing when
 * KesTween makes it but first advances in the next frame, which the expected frame numbers build
 * on. Calls that end a tween take its id, since tween objects are reused.
 */
#include "TweenTestWorld.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenPool.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <functional>

namespace Runtime_Tween_TweenTest {

using namespace KesUtil::Tween;

namespace {

// Runs a callback in Update, before any pool created after it.
class Driver : public engine::Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        // Calling an empty std::function throws, and Update may run before a test has set the
        // callback.
        if (onUpdate) {
            onUpdate();
        }
    }
};

} // namespace

using TweenTest = TweenTestWorld;

TEST_F(TweenTest, MadeInFrameNFirstMovesInFrameNPlusOne) {
    Tween& between = KesTween::Value(0, 1, 1, pool);
    EXPECT_EQ(between.CreatedFrameCount(), Frame());
    Tick();
    EXPECT_EQ(between.Rate(), 0.25f);

    // Made in an Update that runs before the pool's tick of the same frame: still not advanced then.
    auto* driver = engine::GameObject::Create("Driver")->AddComponent<Driver>();
    // Created after the driver, so its tick comes later in the same frame and already finds the
    // tween that the driver has just made.
    auto* laterPool = engine::GameObject::Create("LaterPool")->AddComponent<TweenPool>();
    Tween* during = nullptr;
    driver->onUpdate = [&] {
        // Makes the tween once; otherwise the second tick would replace it and its rate would stay
        // at 0.
        if (during == nullptr) {
            during = &KesTween::Value(0, 1, 1, laterPool);
        }
    };
    Tick();
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(during->Rate(), 0.0f);
    Tick();
    EXPECT_EQ(during->Rate(), 0.25f);
}

// Two repeats mean three cycles of four ticks, ending in ticks 4, 8 and 12. The last end reports
// completion in place of a third repeat, and the late value function runs once, just before the
// start event.
TEST_F(TweenTest, RepeatTwiceGivesRepeatsOneAndTwoThenCompletes) {
    const int start = Frame();
    Tween& tween = KesTween::Value(0, 1, 1, pool).SetRepeat(2);
    tween.SetLateSetValueFunc([&](Tween&) { Record("late"); });
    tween.SubscribeStart([&] { Record("start"); })
        .SubscribeRepeat([&](Tween&, int repeat) { Record("repeat" + std::to_string(repeat)); })
        .SubscribeComplete([&] { Record("complete"); });
    Tick(12);
    const auto at = [start](int frames) { return "@" + std::to_string(start + frames); };
    const std::vector<std::string> expected{"late" + at(1), "start" + at(1), "repeat1" + at(4), "repeat2" + at(8),
                                            "complete" + at(12)};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(tween.IsDestroyed());
}

// With a time of zero or less there is no rate to divide out, and at scale 0 no time passes
// either, yet the first tick must still finish at the end value, 7.
TEST_F(TweenTest, ANonPositiveTimeCompletesInItsFirstStep) {
    struct Case {
        float time;
        float timeScale;
    };
    const Case cases[] = {{0.0f, 1.0f}, {0.0f, 0.0f}, {-1.0f, 1.0f}, {-1.0f, 0.0f}};
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(c.timeScale);
        bool completed = false;
        Tween& tween = KesTween::Value(3, 7, c.time, pool);
        tween.SubscribeComplete([&] { completed = true; });
        Tick();
        EXPECT_TRUE(completed) << "time " << c.time << " scale " << c.timeScale;
        EXPECT_EQ(tween.CurrentValue().x, 7.0f);
    }
    engine::Time::SetTimeScale(1.0f);
}

// The id guards against a stale reference: a recycled tween carries a new id, so a call meant for
// its former use is ignored.
TEST_F(TweenTest, CancelAndSkipWithAnotherIdChangeNothing) {
    Tween& tween = KesTween::Value(0, 1, 1, pool);
    tween.Cancel(tween.Id() + 1).Skip(tween.Id() + 1);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.Rate(), 0.0f);
}

// Skipping fires the start event, writes 10 without first writing 2, and completes, all within the
// current frame and without a tick.
TEST_F(TweenTest, SkipBeforeTheFirstTickStartsWritesTheEndOnceAndCompletes) {
    Tween& tween = KesTween::Value(2, 10, 1, pool);
    std::vector<float> values;
    tween.SubscribeStart([&] { Record("start"); })
        .SubscribeUpdate([&](const engine::Vector4& v) { values.push_back(v.x); })
        .SubscribeRepeat([&](Tween&, int) { Record("repeat"); })
        .SubscribeComplete([&] { Record("complete"); });
    tween.Skip(tween.Id());
    EXPECT_EQ(values, std::vector<float>{10.0f});
    const std::vector<std::string> expected{"start@" + std::to_string(Frame()), "complete@" + std::to_string(Frame())};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenTest, RepeatingForeverEndsOnlyWhenSkipped) {
    bool completed = false;
    Tween& tween = KesTween::Value(0, 1, 0.5f, pool).SetRepeatForever().SubscribeComplete([&] { completed = true; });
    // A cycle of 0.5 takes two ticks, so 40 ticks make 20 cycles.
    Tick(40);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tween.CurrentRepeatCount(), 20);
    tween.Skip(tween.Id());
    EXPECT_TRUE(completed);
}

// Pausing keeps the rate at 0.25, but Play without an argument starts over from 0 instead of
// continuing, so the next tick gives 0.25 and not 0.5.
TEST_F(TweenTest, PauseHoldsAndPlayRestarts) {
    Tween& tween = KesTween::Value(0, 1, 1, pool);
    Tick();
    tween.Pause();
    Tick(2);
    EXPECT_EQ(tween.Rate(), 0.25f);
    tween.Play();
    EXPECT_EQ(tween.Rate(), 0.0f);
    Tick();
    EXPECT_EQ(tween.Rate(), 0.25f);
}

TEST_F(TweenTest, ClearResetsEverySetting) {
    bool called = false;
    Tween& tween = KesTween::Value(0, 1, 1, pool).SetEase(EaseType::OutBounce).SetRepeat(3).SetTimeType(TimeType::Real);
    tween.SubscribeStart([&] { called = true; }).SubscribeComplete([&] { called = true; });
    tween.Clear();
    EXPECT_EQ(tween.GetEaseType(), EaseType::Linear);
    EXPECT_EQ(tween.EaseFunc(), EaseFuncs::GetFunc(EaseType::Linear));
    EXPECT_EQ(tween.GetTimeType(), TimeType::Scaled);
    EXPECT_EQ(tween.Type(), TweenType::None);
    EXPECT_EQ(tween.RepeatCount(), 0);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(tween.ChildDataList(), nullptr);
    EXPECT_EQ(tween.CallerInfo(), "");
    // Playing and skipping would fire the start and complete events if Clear had kept the
    // subscribers.
    tween.Play();
    tween.Skip(tween.Id());
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, RecordsItsCaller) {
    Tween& tween = KesTween::Delay(1, pool);
    const std::string info = tween.CallerInfo();
    // The info reads function, file and line, separated by commas. TestBody is the method that
    // GoogleTest generates for the body of a test.
    EXPECT_EQ(info.substr(0, info.find(',')), "TestBody");
    EXPECT_NE(info.find("TweenTest.cpp,"), std::string::npos);
    tween.SetCaller("Levelup", "a/b.cs", 12);
    EXPECT_EQ(tween.CallerInfo(), "Levelup,a/b.cs,12");
}

// The copy takes over values, ease and subscribers, but its repeat count, rate and playing state
// begin afresh. That is why it completes after four ticks with no repeat, although the source has
// two repeats set and had already reached 0.25.
TEST_F(TweenTest, CopyTakesSettingsAndSubscribersButNotTheRun) {
    int completions = 0;
    int repeats = 0;
    Tween& source = KesTween::Value(1, 5, 1, pool).SetEase(EaseType::InQuad).SetRepeat(2);
    source.SubscribeComplete([&] { ++completions; }).SubscribeRepeat([&](Tween&, int) { ++repeats; });
    source.SetName("walk");
    Tick();
    Tween& copy = source.Copy();
    EXPECT_NE(&copy, &source);
    EXPECT_EQ(copy.Name(), "walk_copy");
    EXPECT_EQ(copy.GetEaseType(), EaseType::InQuad);
    EXPECT_EQ(copy.RepeatCount(), 0);
    EXPECT_EQ(copy.Rate(), 0.0f);
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_EQ(copy.CallerInfo(), source.CallerInfo() + "(copy)");
    // Both tweens share the subscribers' counters, so the source is stopped to let the counts come
    // from the copy alone.
    source.Cancel(source.Id());
    copy.Play();
    Tick(4);
    EXPECT_EQ(copy.CurrentValue().x, 5.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(repeats, 0);
}

TEST_F(TweenTest, DebugTextListsTheStateLineByLine) {
    Tween& tween = KesTween::Delay(2, pool);
    const std::string text = tween.ToString();
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // The hash itself is left unchecked.
    EXPECT_EQ(text.rfind("Name:" + tween.Name() + "\nHash:", 0), 0u);
    EXPECT_NE(text.find("\nType:Delay\nId : " + std::to_string(tween.Id()) + "\nTargetObject:null\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nIsPlaying:True\ndestoryCount:0\nRepeatCount:0\nCurrentRepeatCount:0\nChildCount:0"),
              std::string::npos);
    EXPECT_EQ(text.back(), '0');
}

} // namespace Runtime_Tween_TweenTest
