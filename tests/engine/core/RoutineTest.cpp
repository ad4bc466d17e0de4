/*
 * Drives coroutines one frame at a time and checks in which frame, and in what order, their code
 * runs. Routines start on a component and write entries stamped with the frame number into one
 * shared journal; the tests move the frame count on through the world and then compare what was
 * written. The journal outlives a single test, so the fixture empties it first. Routine lambdas
 * take what they need as parameters, because a suspended routine outlives the temporary closure
 * that made it, while its parameters live on in the coroutine frame.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "support/TestWorld.h"

namespace engine_core_RoutineTest {

using namespace engine;
using namespace engine::test;

namespace {

class RoutineTest : public ::testing::Test {
protected:
    // The member world is built before this body runs, so Create already has a world to work in.
    // The first clear drops what an earlier test left, the second whatever adding the Probe wrote
    // before quiet could be set.
    RoutineTest() {
        Journal().clear();
        owner = GameObject::Create("Owner")->AddComponent<Probe>("Owner");
        owner->quiet = true;
        Journal().clear();
    }
    TestWorld world;
    Probe* owner = nullptr;
};

void Note(const std::string& what) {
    Journal().push_back(what + "@" + std::to_string(Time::frameCount()));
}

// Suspends once per step, so Stepper(2) started in frame 0 writes begin@0, step@1, step@2 and
// end@2. With 0 steps it never suspends and finishes inside StartCoroutine.
Routine Stepper(int steps) {
    Note("begin");
    for (int i = 0; i < steps; ++i) {
        co_await NextFrame{};
        Note("step");
    }
    Note("end");
}

} // namespace

TEST_F(RoutineTest, BodyRunsSynchronouslyToItsFirstSuspension) {
    world.Step(1);
    RoutineHandle h = owner->StartCoroutine(Stepper(1));
    std::vector<std::string> expected = {"begin@1"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_TRUE(h.IsRunning());
    world.Step(1);
    expected = {"begin@1", "step@2", "end@2"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, NextFrameAndZeroSecondWaitsResumeInTheNextFrameNeverTheSame) {
    struct Case {
        const char* name;
        std::function<Routine()> body;
    };
    const Case cases[] = {
        {"NextFrame",
         [] {
             return [](int) -> Routine {
                 co_await NextFrame{};
                 Note("resumed");
             }(0);
         }},
        {"WaitForSeconds(0)",
         [] {
             return [](int) -> Routine {
                 co_await WaitForSeconds{0.0f};
                 Note("resumed");
             }(0);
         }},
        {"WaitForSeconds(-1)",
         [] {
             return [](int) -> Routine {
                 co_await WaitForSeconds{-1.0f};
                 Note("resumed");
             }(0);
         }},
    };
    for (const Case& c : cases) {
        Journal().clear();
        // Started from Update of frame N (before step 7), it must not resume in step 7 of frame N.
        owner->onUpdate = [&](Probe& self) {
            self.StartCoroutine(c.body());
            // Limits the hook to one routine. Left in place, it would start another in the second
            // frame, whose entry would land in the next case's journal.
            self.onUpdate = nullptr;
        };
        // The hook first runs in the next frame: with the count at 0 the routine starts in frame 1
        // and must resume in frame 2.
        int startFrame = Time::frameCount() + 1;
        world.Step(2);
        std::vector<std::string> expected = {"resumed@" + std::to_string(startFrame + 1)};
        EXPECT_EQ(Journal(), expected) << c.name;
    }
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceWhenThePredicateAlreadyHolds) {
    bool flag = true;
    owner->StartCoroutine([](bool& f) -> Routine {
        co_await WaitUntil{[&] { return f; }};
        Note("passed");
        f = false;
        co_await WaitUntil{[&] { return f; }};
        Note("again");
    }(flag));
    std::vector<std::string> expected = {"passed@0"};
    EXPECT_EQ(Journal(), expected);
    // Frames 1 to 3 find the flag false and add nothing. Once it is set between frames, frame 4
    // sees it, hence again@4.
    world.Step(3);
    EXPECT_EQ(Journal().size(), 1u);
    flag = true;
    world.Step(1);
    EXPECT_EQ(Journal().back(), "again@4");
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivatedOrTheirComponentDestroyedButNotWhenDisabled) {
    struct Case {
        const char* what;
        std::function<void(Probe&)> act;
        bool keepsRunning;
    };
    const Case cases[] = {
        {"disabled", [](Probe& p) { p.SetEnabled(false); }, true},
        {"deactivated", [](Probe& p) { p.gameObject()->SetActive(false); }, false},
        {"parent deactivated", [](Probe& p) { p.transform()->parent()->gameObject()->SetActive(false); }, false},
        {"component destroyed", [](Probe& p) { Destroy(&p); }, false},
        {"object destroyed", [](Probe& p) { Destroy(p.gameObject()); }, false},
        {"stopped", [](Probe& p) { p.StopAllCoroutines(); }, false},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        Probe* p = GameObject::Create("Runner", parent->transform())->AddComponent<Probe>("Runner");
        // A hundred steps far outlast the three frames before the check, so a routine that no
        // longer runs was stopped by the action and did not end by itself.
        RoutineHandle h = p->StartCoroutine(Stepper(100));
        world.Step(1);
        c.act(*p);
        world.Step(2);
        EXPECT_EQ(h.IsRunning(), c.keepsRunning) << c.what;
        Destroy(parent);
        world.Step(1);
    }
}

TEST_F(RoutineTest, AwaitingAChildRoutineResumesWhenTheChildEnds) {
    owner->StartCoroutine([](Probe* self) -> Routine {
        Note("parent");
        co_await self->StartCoroutine(Stepper(2));
        Note("parent again");
        co_await self->StartCoroutine(Stepper(0));
        Note("parent done");
    }(owner));
    world.Step(3);
    // The parent goes on in the very frame in which its child ends, frame 2. The second child has
    // no steps and is already over when awaited, so that await costs no frame and everything after
    // it is stamped 2 as well.
    std::vector<std::string> expected = {"parent@0",       "begin@0", "step@1", "step@2",       "end@2",
                                         "parent again@2", "begin@2", "end@2",  "parent done@2"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(RoutineTest, ExceptionFromARoutineIsLoggedAndEndsItWhileTheNextFrameRuns) {
    Debug::SetEcho(false);
    LogCapture capture;
    int updates = 0;
    owner->onUpdate = [&](Probe&) { ++updates; };
    RoutineHandle h = owner->StartCoroutine([]() -> Routine {
        // Suspending first makes the exception come out of a resume within frame 1, not out of
        // StartCoroutine. The update count of 2 then shows that frame 2 still ran.
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }());
    world.Step(2);
    Debug::SetEcho(true);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(capture.Count(LogType::Exception, "Probe on 'Owner': routine failed"), 1);
    EXPECT_EQ(updates, 2) << "the frames after the failure still run";
}

TEST_F(RoutineTest, WaitForEndOfFrameResumesInStep11OfTheSameFrame) {
    owner->onLateUpdate = [](Probe&) { Note("late"); };
    owner->onUpdate = [](Probe& self) {
        self.StartCoroutine([]() -> Routine {
            co_await WaitForEndOfFrame{};
            Note("end of frame");
            // A second wait begun at the end of frame 1 does not complete there again; it resumes
            // after LateUpdate of frame 2.
            co_await WaitForEndOfFrame{};
            Note("next end of frame");
        }());
        self.onUpdate = nullptr;
    };
    world.Step(2);
    std::vector<std::string> expected = {"late@1", "end of frame@1", "late@2", "next end of frame@2"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(RoutineTest, StopFromInsideRunsOnToTheNextSuspension) {
    RoutineHandle self;
    self = owner->StartCoroutine([](RoutineHandle& me) -> Routine {
        // The handle is assigned only when StartCoroutine returns, which is after the body has run
        // to its first suspension. Without this wait, me would still be the empty handle and Stop
        // would not reach this routine.
        co_await NextFrame{};
        me.Stop();
        Note("still running");
        co_await NextFrame{};
        Note("never");
    }(self));
    world.Step(3);
    std::vector<std::string> expected = {"still running@1"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndRunsNothing) {
    Debug::SetEcho(false);
    LogCapture capture;
    owner->gameObject()->SetActive(false);
    RoutineHandle h = owner->StartCoroutine(Stepper(1));
    Debug::SetEcho(true);
    EXPECT_FALSE(h.IsRunning());
    // The Routine object exists before StartCoroutine turns it down, so this also shows that
    // merely creating one does not run its body.
    EXPECT_TRUE(Journal().empty() || Journal().back() != "begin@0");
    EXPECT_EQ(capture.Count(LogType::Error, "inactive"), 1);
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    Time::SetTimeScale(0.5f);
    owner->StartCoroutine([]() -> Routine {
        co_await WaitForSeconds{1.0f};
        Note("scaled");
    }());
    owner->StartCoroutine([]() -> Routine {
        co_await WaitForSecondsRealtime{1.0f};
        Note("real");
    }());
    // The realtime wait of one second ends after 60 frames, so a frame lasts 1/60 second. At time
    // scale 0.5 the scaled wait needs twice as many, 120.
    world.Step(60);
    std::vector<std::string> expected = {"real@60"};
    EXPECT_EQ(Journal(), expected);
    world.Step(60);
    expected = {"real@60", "scaled@120"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderInWhichTheySuspended) {
    auto named = [](std::string name, int waits) -> Routine {
        for (int i = 0; i < waits; ++i)
            co_await NextFrame{};
        Note(name);
    };
    owner->StartCoroutine(named("a", 2));
    owner->StartCoroutine(named("b", 1));
    owner->StartCoroutine(named("c", 2));
    world.Step(2);
    // In frame 1 a and c suspend again, in that order, while b finishes; frame 2 therefore resumes
    // a before c.
    std::vector<std::string> expected = {"b@1", "a@2", "c@2"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(RoutineTest, RoutineStartedInTheSlotOfAStoppedOneKeepsItsOwnPlaceInTheOrder) {
    // The stopped routine's place in the queue must not be taken over by the one that reuses its slot.
    RoutineHandle victim = owner->StartCoroutine([]() -> Routine { co_await WaitForSeconds{100.0f}; }());
    owner->StartCoroutine([]() -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await NextFrame{};
            Note("a");
        }
    }());
    owner->StartCoroutine([](RoutineHandle& stop, Probe* self) -> Routine {
        co_await NextFrame{};
        stop.Stop();
        // Runs in frame 1, after "a" has already suspended for frame 2, so "y" queues behind it
        // and the journal ends in a@2, y@2. Had it inherited the place of the victim, which was
        // started first, y@2 would come before a@2.
        self->StartCoroutine([]() -> Routine {
            co_await NextFrame{};
            Note("y");
        }());
        co_await WaitForSeconds{100.0f};
    }(victim, owner));
    world.Step(2);
    std::vector<std::string> expected = {"a@1", "a@2", "y@2"};
    EXPECT_EQ(Journal(), expected);
}

// Uses no fixture because it needs two worlds, one after the other. Each routine is the first
// started in its world, so a handle that went by position alone could take the fresh routine for
// the old one.
TEST(RoutineHandle, HandleFromAnEarlierWorldDoesNotReadAsRunning) {
    RoutineHandle old;
    {
        TestWorld first;
        Component* c = GameObject::Create("A")->AddComponent<Component>();
        old = c->StartCoroutine(Stepper(10));
        EXPECT_TRUE(old.IsRunning());
    }
    TestWorld second;
    Component* c = GameObject::Create("B")->AddComponent<Component>();
    RoutineHandle fresh = c->StartCoroutine(Stepper(10));
    EXPECT_TRUE(fresh.IsRunning());
    EXPECT_FALSE(old.IsRunning());
}

} // namespace engine_core_RoutineTest
