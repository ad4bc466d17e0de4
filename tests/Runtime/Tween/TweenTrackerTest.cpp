/*
 * Checks what a tracker may still do to its tween after that tween has finished, been cancelled or
 * skipped, or lost its pool. The pool reuses tween objects, so a tracker has to tell its own tween
 * from a later one at the same address. Time moves only through Tick, a quarter of a second each,
 * and the tests read the trackers between ticks.
 */
#include "TweenTestWorld.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenCancelObject.h"
#include "Runtime/Tween/TweenTracker.h"

namespace Runtime_Tween_TweenTrackerTest {

using namespace KesUtil::Tween;

using TweenTrackerTest = TweenTestWorld;

TEST_F(TweenTrackerTest, ATrackerOfARecycledTweenDoesNothing) {
    TweenTracker skipper;
    TweenTracker canceller;
    // Two trackers hold the same tween, so Skip and Cancel can each be tried on a stale one.
    Tween& first = KesTween::Delay(0.25f, pool).SetTracker(skipper).SetTracker(canceller);
    EXPECT_EQ(skipper.Id(), first.Id());
    EXPECT_FALSE(skipper.IsComplete());
    Tick(3);
    Tween& other = KesTween::Value(0, 1, 1, pool);
    // Without the same object coming back, the stale trackers would have nothing to harm and the
    // rest would prove nothing, hence the assertion that stops the test.
    ASSERT_EQ(&other, &first) << "recycled for another caller";
    bool otherCompleted = false;
    other.SubscribeComplete([&] { otherCompleted = true; });
    EXPECT_TRUE(skipper.IsComplete());
    skipper.Skip();
    canceller.Cancel();
    EXPECT_FALSE(otherCompleted);
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(skipper.GetTween(), nullptr);
    EXPECT_EQ(canceller.Id(), -1);
}

TEST_F(TweenTrackerTest, CancelOnANonPlayingTweenOnlyEmptiesTheTracker) {
    // The sequence is never played, so Cancel has nothing to stop and leaves it intact.
    Tween& group = KesTween::Sequance(pool);
    TweenTracker tracker = group.Tracker();
    tracker.Cancel();
    EXPECT_EQ(tracker.GetTween(), nullptr);
    EXPECT_EQ(tracker.Id(), -1);
    EXPECT_FALSE(group.IsDestroyed());
    tracker.Cancel();
}

TEST_F(TweenTrackerTest, CancelStopsWithoutCompletionAndForgets) {
    bool completed = false;
    TweenCancelObject handle;
    Tween& tween = KesTween::Delay(1, pool).SubscribeComplete([&] { completed = true; }).SetCancelObject(handle);
    handle.Cancel();
    EXPECT_TRUE(tween.IsDestroyed());
    EXPECT_EQ(handle.GetTween(), nullptr);
    // Five ticks make 1.25 s, past the delay of 1 s, so a completion that survived the cancel
    // would show here.
    Tick(5);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTrackerTest, SkipOnAScenarioStartsEveryStepAndCompletes) {
    std::vector<std::string> started;
    Tween& a = KesTween::Value(0, 4, 1, pool).SubscribeStart([&] { started.push_back("a"); });
    Tween& b = KesTween::Value(0, 8, 1, pool).SubscribeStart([&] { started.push_back("b"); });
    Tween& scenario = KesTween::Sequance(pool).AddChild(a).AddChild(b);
    scenario.Play();
    // After at most 0.75 s the first step is still running and the second has not started; Skip
    // must start "b" itself.
    Tick(3);
    bool completed = false;
    scenario.SubscribeComplete([&] { completed = true; });
    TweenTracker tracker(&scenario);
    tracker.Skip();
    EXPECT_EQ(started, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.CurrentValue().x, 4.0f);
    EXPECT_EQ(b.CurrentValue().x, 8.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTrackerTest, NamedTrackerFollowsTheLatestTween) {
    // Both delays use one name; the second call moves the shared tracker on, while the first tween
    // keeps playing without it.
    Tween& first = KesTween::Delay(1, pool).SetTracker("banner");
    Tween& second = KesTween::Delay(1, pool).SetTracker("banner");
    TweenTracker& shared = KesTween::GetTracker("banner", pool);
    EXPECT_EQ(shared.GetTween(), &second);
    shared.Cancel();
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_TRUE(second.IsDestroyed());
}

TEST_F(TweenTrackerTest, ATrackerOutlivesItsPool) {
    TweenTracker tracker;
    KesTween::Delay(1, pool).SetTracker(tracker);
    engine::Destroy(poolObject);
    // The tick lets the destruction of the pool take effect before the tracker is asked.
    Tick();
    EXPECT_EQ(tracker.GetTween(), nullptr);
    EXPECT_TRUE(tracker.IsComplete());
    tracker.Cancel();
}

} // namespace Runtime_Tween_TweenTrackerTest
