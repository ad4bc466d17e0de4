/*
 * Exercises the pool that owns and ticks the tweens: recycling finished ones, bounding its scan,
 * running queued actions, looking up tweens and object paths, and standing in as the default pool.
 * A tick advances the tweens first and then flushes the action queue, and errors from either are
 * logged without stopping the rest. Most tests use the fixture's pool directly; those about the
 * default pool go through KesTween, which can create a pool on an object called "TweenPool".
 * Counts of ticks matter throughout, because a finished tween must count down before its slot is
 * handed out again.
 */
#include "TweenTestWorld.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenPool.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskModule.h"

#include <atomic>
#include <stdexcept>
#include <thread>

namespace Runtime_Tween_TweenPoolTest {

using namespace KesUtil::Tween;
using engine::LogType;

using TweenPoolTest = TweenTestWorld;

// The list does not exist until the first tick, and CancelAll must cope with an empty one.
TEST_F(TweenPoolTest, ANewPoolTicksAnEmptyList) {
    EXPECT_FALSE(pool->HasTweenList());
    Tick();
    EXPECT_TRUE(pool->HasTweenList());
    EXPECT_TRUE(pool->TweenList().empty());
    pool->CancelAll();
    EXPECT_TRUE(pool->TweenList().empty());
}

// Tick 1 completes the tween and starts the countdown, tick 2 brings it to 2 and tick 3 makes it
// ready. A tween requested in between must get a new slot, since the old one may still be referred
// to. Reuse keeps the object but changes its id, so an id held from the earlier use no longer
// matches.
TEST_F(TweenPoolTest, DestroyCountdownRecyclesTheTweenUnderANewId) {
    Tween& tween = KesTween::Delay(0.25f, pool);
    const int firstId = tween.Id();
    Tick();
    EXPECT_EQ(tween.DestoryCount(), Tween::DESTORY_WAIT_3FRAME);
    Tick();
    EXPECT_EQ(tween.DestoryCount(), 2);
    Tween& meanwhile = KesTween::Delay(1, pool);
    EXPECT_NE(&meanwhile, &tween) << "not yet ready to recycle";
    Tick();
    EXPECT_EQ(tween.DestoryCount(), Tween::DESTORY_READY_TO_RECYCLE);
    Tween& reused = KesTween::Delay(1, pool);
    EXPECT_EQ(&reused, &tween);
    EXPECT_NE(reused.Id(), firstId);
    EXPECT_EQ(reused.Name(), std::to_string(reused.Id()));
    EXPECT_EQ(reused.DestoryCount(), Tween::DESTORY_NOT);
    // The reused tween and the one made meanwhile share two slots; recycling added no third.
    EXPECT_EQ(pool->TweenList().size(), 2u);
}

TEST_F(TweenPoolTest, TheScanBoundFollowsTheLastActiveTween) {
    Tween& shortOne = KesTween::Delay(0.25f, pool);
    Tween& longOne = KesTween::Delay(1, pool);
    EXPECT_EQ(pool->MaxPlayingIndex(), 1);
    // The longer tween ends in tick 4 but still has to be counted down, so the scan must keep
    // reaching slot 1. Three more ticks finish the countdown and drop the bound to -1, meaning no
    // slot needs a visit.
    Tick(4);
    EXPECT_FALSE(longOne.IsPlaying());
    EXPECT_EQ(pool->MaxPlayingIndex(), 1) << "the countdown keeps the bound";
    Tick(3);
    EXPECT_EQ(pool->MaxPlayingIndex(), -1);
    EXPECT_EQ(shortOne.DestoryCount(), Tween::DESTORY_READY_TO_RECYCLE);
}

TEST_F(TweenPoolTest, FailingTweensAreWarnedTheQueueFlushedAndTheLastErrorRaised) {
    // The errors are expected, so echoing is switched off while LogCapture still records them. It
    // is switched on again before the checks.
    engine::Debug::SetEcho(false);
    engine::LogCapture log;
    KesTween::Value(0, 1, 1, pool).SubscribeUpdate([](const engine::Vector4&) { throw std::runtime_error("first"); });
    // It sits in the slot between the two failing tweens, so its rate of 0.25 proves that the walk
    // went on after the first error.
    Tween& healthy = KesTween::Value(0, 1, 1, pool);
    KesTween::Value(0, 1, 1, pool).SubscribeUpdate([](const engine::Vector4&) { throw std::runtime_error("second"); });
    bool flushed = false;
    pool->RunOnMainThread([&] { flushed = true; });
    Tick();
    engine::Debug::SetEcho(true);
    EXPECT_EQ(log.Count(LogType::Warning, "[KesTween] Error In Update /Value/TestBody,"), 2);
    EXPECT_EQ(log.Count(LogType::Warning, "/Pool"), 2);
    EXPECT_EQ(log.Count(LogType::Warning, "first"), 1);
    EXPECT_EQ(log.Count(LogType::Warning, "second"), 1);
    EXPECT_EQ(healthy.Rate(), 0.25f);
    EXPECT_TRUE(flushed);
    // Both errors are warned about, but just the last one leaves the tick as an exception.
    EXPECT_EQ(log.Count(LogType::Exception, "second"), 1);
    EXPECT_EQ(log.Count(LogType::Exception, "first"), 0);
}

// The inner action is added while the outer one runs, so it has to wait for the following tick.
// This keeps an action that queues itself again from holding up a flush forever.
TEST_F(TweenPoolTest, AnActionQueuedWhileFlushingRunsInTheNextFlush) {
    std::vector<std::string> ran;
    pool->RunOnMainThread([&] {
        ran.push_back("outer@" + std::to_string(Frame()));
        pool->RunOnMainThread([&] { ran.push_back("inner@" + std::to_string(Frame())); });
    });
    const int frame = Frame();
    Tick();
    EXPECT_EQ(ran, std::vector<std::string>{"outer@" + std::to_string(frame + 1)});
    Tick();
    const std::vector<std::string> expected{"outer@" + std::to_string(frame + 1), "inner@" + std::to_string(frame + 2)};
    EXPECT_EQ(ran, expected);
}

// Both failures leave the remaining actions running: the earlier error becomes a warning and the
// last one is logged as an exception.
TEST_F(TweenPoolTest, AFailingActionDoesNotStopTheOthers) {
    engine::Debug::SetEcho(false);
    engine::LogCapture log;
    int ran = 0;
    pool->RunOnMainThread([] { throw std::runtime_error("early action"); });
    pool->RunOnMainThread([&] { ++ran; });
    pool->RunOnMainThread([] { throw std::runtime_error("late action"); });
    pool->RunOnMainThread([&] { ++ran; });
    Tick();
    engine::Debug::SetEcho(true);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(log.Count(LogType::Exception, "late action"), 1);
    EXPECT_EQ(log.Count(LogType::Warning, "early action"), 1);
    // Resetting the counter shows that a flush with errors still empties the queue, so no action
    // runs twice.
    ran = 0;
    Tick();
    EXPECT_EQ(ran, 0) << "the queue was emptied";
}

TEST_F(TweenPoolTest, WorkerThreadsQueueActionsForTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> queued{0};
    // A plain int is enough, because the actions that change it run on the main thread during
    // Tick, after the workers have been joined.
    int ranOnMain = 0;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                // The action outlives the worker's loop, so it may refer to the test's locals but
                // not to i.
                pool->RunOnMainThread([&] { ranOnMain += std::this_thread::get_id() == mainThread ? 1 : 0; });
                ++queued;
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    Tick();
    // Four workers queue 100 actions each, and an action counts just when it runs on the main
    // thread, so 400 also rules out lost entries.
    EXPECT_EQ(ranOnMain, 400);
}

TEST_F(TweenPoolTest, CancelByTargetStopsOnlyThatTargetsPlayingTweens) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    bool completed = false;
    Tween& onA = KesTween::MoveLocal(a, {1, 0, 0}, 1, pool).SubscribeComplete([&] { completed = true; });
    Tween& onB = KesTween::MoveLocal(b, {1, 0, 0}, 1, pool);
    pool->Cancel(a);
    // A null target must match nothing, so the tween on B has to keep playing.
    pool->Cancel(nullptr);
    EXPECT_FALSE(onA.IsPlaying());
    EXPECT_TRUE(onA.IsDestroyed());
    EXPECT_TRUE(onB.IsPlaying());
    // Four ticks cover the full second, so the cancelled tween would have completed by now.
    Tick(4);
    EXPECT_FALSE(completed);
}

TEST_F(TweenPoolTest, NamedTrackersAreSharedByKey) {
    TweenTracker& first = pool->GetTracker("intro");
    EXPECT_EQ(&pool->GetTracker("intro"), &first);
    EXPECT_NE(&pool->GetTracker("outro"), &first);
}

TEST_F(TweenPoolTest, LookupsRaiseTheirErrors) {
    Tween& tween = KesTween::Delay(1, pool);
    EXPECT_EQ(&pool->GetTween(tween.Id()), &tween);
    EXPECT_EQ(&pool->GetTween(tween.Name()), &tween);
    EXPECT_EQ(pool->GetTweenIndex(tween.Id()), 0);
    try {
        pool->GetTween(99);
        // Reached just when the lookup returns instead of throwing, which would otherwise pass
        // unnoticed.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "not found tween. id = 99");
    }
    try {
        pool->GetTween(std::string("nope"));
        FAIL();
    } catch (const std::runtime_error& e) {
        // The message ends with the pool's path and the names of the tweens it holds, each
        // followed by a comma.
        EXPECT_EQ(std::string(e.what()), "not found tween. Name = nope/Pool/" + tween.Name() + ",");
    }
    EXPECT_THROW(pool->RefindAllTargetObject(), std::runtime_error);
}

// Paths start with the pool object's own name. An object outside that hierarchy gives an empty
// path, and a path that leads nowhere gives a null object.
TEST_F(TweenPoolTest, PathsBelowThePoolObject) {
    engine::GameObject* child = engine::GameObject::Create("Child", poolObject->transform());
    engine::GameObject* grandChild = engine::GameObject::Create("Grand", child->transform());
    EXPECT_EQ(pool->GetTargetPath(poolObject), "Pool");
    EXPECT_EQ(pool->GetTargetPath(child), "Pool/Child");
    EXPECT_EQ(pool->GetTargetPath(grandChild), "Pool/Child/Grand");
    EXPECT_EQ(pool->GetTargetPath(engine::GameObject::Create("Elsewhere")), "");
    EXPECT_EQ(pool->GetTargetObject("Pool/Child/Grand"), grandChild);
    EXPECT_EQ(pool->GetTargetObject("Pool"), poolObject);
    EXPECT_EQ(pool->GetTargetObject("Pool/Missing"), nullptr);
}

TEST_F(TweenPoolTest, TheSelfCreatedPoolStandsInWhenTheDefaultIsGone) {
    KesTween::SetDefaultPool(pool);
    EXPECT_TRUE(KesTween::IsCurrentDefaultPool(pool));
    engine::Destroy(poolObject);
    // The tick gives the engine a frame to carry out the destruction before the default pool is
    // asked for.
    Tick();
    TweenPool& fallback = KesTween::DefaultPool();
    EXPECT_EQ(fallback.gameObject()->name, "TweenPool");
    EXPECT_EQ(KesTween::Delay(1).Pool(), &fallback);
}

// Cancelling has nothing to do when there is no pool, so it must not bring one into being as a
// side effect.
TEST_F(TweenPoolTest, CancelWithoutAnyPoolCreatesNone) {
    KesTween::SetDefaultPool(nullptr);
    engine::GameObject* target = engine::GameObject::Create("Target");
    KesTween::Cancel(target);
    KesTween::CancelAll();
    EXPECT_EQ(engine::GameObject::Find("TweenPool"), nullptr);
}

TEST_F(TweenPoolTest, TheRealTimeSourceAdvancesWithRealTime) {
    // A scale of zero separates the sources: the scaled tween stands still, while the other two
    // gain 0.25 in each of two ticks and reach 0.5.
    engine::Time::SetTimeScale(0);
    Tween& scaled = KesTween::Value(0, 1, 1, pool);
    Tween& real = KesTween::Value(0, 1, 1, pool).SetTimeType(TimeType::Real);
    Tween& unscaled = KesTween::Value(0, 1, 1, pool).SetTimeType(TimeType::Unscaled);
    Tick(2);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(scaled.Rate(), 0.0f);
    EXPECT_EQ(unscaled.Rate(), 0.5f);
    EXPECT_EQ(real.Rate(), 0.5f);
}

TEST_F(TweenPoolTest, OtherThreadsQueueOnTheDefaultPool) {
    KesTween::SetDefaultPool(nullptr);
    world.engine().Module<engine::TaskModule>();
    std::vector<std::string> ran;
    // Before any default pool exists a worker's action reaches it through the engine's queue.
    std::thread early([&] { KesTween::RunOnMainThread([&] { ran.push_back("early"); }); });
    early.join();
    // One tick more than the later action needs, as this one first passes through the engine's
    // queue and the default pool is created on the way.
    Tick(2);
    ASSERT_EQ(ran, std::vector<std::string>{"early"});
    EXPECT_NE(engine::GameObject::Find("TweenPool"), nullptr);
    std::thread late([&] { KesTween::RunOnMainThread([&] { ran.push_back("late"); }); });
    late.join();
    Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
}

} // namespace Runtime_Tween_TweenPoolTest
