/*
 * Checks when code that awaits a Tween goes on, by logging events stamped with the frame number
 * around the await. One coroutine is an engine::Routine started on a component, the other an
 * engine::Task that needs no component; both write to the fixture's event list. The tests step the
 * world by quarter seconds and compare the log, so the order of subscribing, awaiting and ticking
 * matters.
 */
#include "TweenTestWorld.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenAwaiter.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/WhenAll.h"

namespace Runtime_Tween_TweenAwaiterTest {

using namespace KesUtil::Tween;

namespace {

class Waiter : public engine::Component {};

// The await yields the awaited tween, which the pointer comparison confirms. Waiting for NextFrame
// afterwards shows that the engine still drives the routine once a tween has resumed it.
engine::Routine AwaitTween(Tween& tween, std::vector<std::string>& log) {
    log.push_back("before@" + std::to_string(engine::Time::frameCount()));
    Tween* result = co_await tween;
    log.push_back(std::string(result == &tween ? "resumed" : "other") + "@" +
                  std::to_string(engine::Time::frameCount()));
    co_await engine::NextFrame{};
    log.push_back("next@" + std::to_string(engine::Time::frameCount()));
}

// The body runs up to the co_await as soon as it is called, which fixes its place among the
// tween's subscribers. It logs nothing before the await, so an empty log means it was not resumed.
engine::Task<int> AwaitInTask(Tween& tween, std::vector<std::string>& log) {
    Tween* result = co_await tween;
    log.push_back(std::string(result == &tween ? "resumed" : "other") + "@" +
                  std::to_string(engine::Time::frameCount()));
    co_return 7;
}

} // namespace

using TweenAwaiterTest = TweenTestWorld;

// A delay of 0.5 takes two steps of 0.25, so completion falls in start + 2 and the NextFrame wait
// ends in start + 3.
TEST_F(TweenAwaiterTest, ARoutineResumesInTheTweensCompletionTick) {
    auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    const int start = Frame();
    Tween& tween = KesTween::Delay(0.5f, pool);
    tween.SubscribeComplete([&] { Record("complete"); });
    waiter->StartCoroutine(AwaitTween(tween, events));
    Tick(4);
    const std::vector<std::string> expected{"before@" + std::to_string(start), "complete@" + std::to_string(start + 2),
                                            "resumed@" + std::to_string(start + 2),
                                            "next@" + std::to_string(start + 3)};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenAwaiterTest, AwaitingAFinishedTweenGoesOnAtOnce) {
    auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    Tween& tween = KesTween::Delay(0.25f, pool);
    Tick();
    ASSERT_TRUE(tween.IsDestroyed());
    EXPECT_TRUE(tween.GetAwaiter().IsCompleted());
    waiter->StartCoroutine(AwaitTween(tween, events));
    // No tick has passed since the start, so both entries come from StartCoroutine itself; "next"
    // would need another frame.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "resumed@" + std::to_string(Frame()));
}

TEST_F(TweenAwaiterTest, CompletionIsTheLastCycleReachingItsEnd) {
    // One repeat means two cycles of one tick each, so the first tick must not count as
    // completion.
    Tween& tween = KesTween::Value(0, 1, 0.25f, pool).SetRepeat(1);
    TweenAwaiter awaiter = tween.GetAwaiter();
    EXPECT_FALSE(awaiter.IsCompleted());
    Tick();
    EXPECT_FALSE(awaiter.IsCompleted()) << "one cycle left";
    Tick();
    EXPECT_TRUE(awaiter.IsCompleted());
    EXPECT_EQ(awaiter.GetResult(), &tween);
}

TEST_F(TweenAwaiterTest, ATaskResumesInsideTheTickRightAfterEarlierSubscribers) {
    const int start = Frame();
    Tween& tween = KesTween::Delay(0.5f, pool);
    tween.SubscribeComplete([&] { Record("first"); });
    engine::Task<int> task = AwaitInTask(tween, events);
    tween.SubscribeComplete([&] { Record("later"); });
    Tick(2);
    const std::vector<std::string> expected{"first@" + std::to_string(start + 2),
                                            "resumed@" + std::to_string(start + 2),
                                            "later@" + std::to_string(start + 2)};
    EXPECT_EQ(events, expected);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 7);
}

TEST_F(TweenAwaiterTest, ATaskWaitingForACancelledTweenIsReleased) {
    Tween& tween = KesTween::Delay(0.5f, pool);
    engine::Task<int> task = AwaitInTask(tween, events);
    tween.Cancel(tween.Id());
    // Four ticks go well past the two that the delay would have needed.
    Tick(4);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(task.IsCompleted());
}

TEST_F(TweenAwaiterTest, TasksOfManyTweensCanBeAwaitedTogether) {
    std::vector<engine::Task<Tween*>> tasks;
    Tween& a = KesTween::Delay(0.25f, pool);
    Tween& b = KesTween::Delay(0.75f, pool);
    // SetParent puts a task for the tween into the vector. The delays end in ticks 1 and 3, so
    // WhenAll is still pending after two ticks.
    a.SetParent(tasks);
    b.SetParent(tasks);
    engine::Task<std::vector<Tween*>> all = engine::WhenAll(tasks);
    Tick(2);
    EXPECT_FALSE(all.IsCompleted());
    Tick();
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<Tween*>{&a, &b}));
}

} // namespace Runtime_Tween_TweenAwaiterTest
