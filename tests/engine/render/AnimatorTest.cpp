/*
 * Tests the Animator component as part of a running world, where the frame step advances it and
 * hands its events to the other components of the same object. The fixture builds one object with
 * an Animator and a counter, then assigns a controller parsed from JSON. The tests follow
 * parameter writes, hiding, disabling and unknown names through to the reported state. The last
 * test builds a world per case to count events at different speeds.
 */
#include "engine/render/Animator.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::engine_render_AnimatorTest {
namespace {

// No default state is named, and the tests expect playback to begin in Idle, the first in the
// list.
const char* ControllerJson = R"({
  "parameters": [{"name": "Attack", "type": "int", "default": 0}],
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true, "events": [{"time": 0.5, "function": "Step", "int": 7}],
     "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "Equals", "threshold": 1}]}]},
    {"name": "Attack", "length": 0.5},
    {"name": "Hit", "length": 0.25}
  ]})";

class EventCounter : public Component, public AnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEvent& event) override {
        if (event.function == "Step") {
            ++steps;
            lastInt = event.intParameter;
        }
    }
    int steps = 0;
    int lastInt = 0;
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = GameObject::Create("Slime");
        animator = object->AddComponent<Animator>();
        counter = object->AddComponent<EventCounter>();
        animator->SetRuntimeAnimatorController(AnimatorController::FromJson(ControllerJson, "Slime"));
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    // Members are built before SetUp runs, so the world already exists when SetUp creates the
    // object.
    test::TestWorld world;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    EventCounter* counter = nullptr;
};

TEST_F(AnimatorTest, AdvancesInTheFrameAndTransitionsOnParameters) {
    world.Step(6);
    // Six frames of 1/60 s are 0.1 of Idle's 1 s length.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4f);
    animator->SetInteger("Attack", 1);
    EXPECT_EQ(State(), "Idle") << "transitions wait for the animation step";
    world.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, InactiveAnimatorDropsWritesAndRestartsInItsDefaultState) {
    animator->SetInteger("Attack", 1);
    world.Step(3);
    ASSERT_EQ(State(), "Attack");
    object->SetActive(false);
    // Both this Play and the write of 5 below must leave no trace: once shown again the object is
    // in Idle, at time 0, with Attack at its default 0.
    animator->Play("Hit");
    animator->SetInteger("Attack", 5);
    // Parsing the same text again gives a separate controller with equal contents, so the pointer
    // comparison below tells whether the swap was kept.
    const auto swapped = AnimatorController::FromJson(ControllerJson, "Swapped");
    animator->SetRuntimeAnimatorController(swapped);
    world.Step(3);
    object->SetActive(true);
    EXPECT_EQ(animator->runtimeAnimatorController(), swapped) << "a swap while hidden is kept";
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    EXPECT_EQ(animator->GetInteger("Attack"), 0);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    animator->SetEnabled(false);
    // Had it kept running, these ten frames would have brought Idle to 0.17.
    world.Step(10);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndChangesNothing) {
    world.Step(3);
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Debug::SetEcho(false);
    LogCapture log;
    animator->Play("Nowhere");
    animator->SetBool("Missing", true);
    Debug::SetEcho(true);
    EXPECT_EQ(State(), "Idle");
    // No frame runs between the two readings, so they must be exactly equal; even a restart of the
    // same state would show.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    EXPECT_EQ(log.Count(LogType::Warning, "Nowhere"), 1);
    EXPECT_EQ(log.Count(LogType::Warning, "Missing"), 1);
}

TEST(AnimatorEvents, ReachTheObjectsComponentsOncePerPass) {
    struct Case {
        int frames;
        float speed;
        int steps;
    };
    // The event lies at 0.5 s of the 1 s loop. Frame counts stay one off the edge: 29 frames are
    // 0.48 s and 31 are 0.52 s, while 91 reach 1.52 s and pass it twice. At speed 2, 31 frames
    // cover 1.03 s for one event and 46 cover 1.53 s for two.
    const Case cases[] = {{29, 1, 0}, {31, 1, 1}, {89, 1, 1}, {91, 1, 2}, {31, 2, 1}, {46, 2, 2}};
    for (const Case& c : cases) {
        test::TestWorld fresh;
        GameObject* o = GameObject::Create("Runner");
        auto* a = o->AddComponent<Animator>();
        auto* events = o->AddComponent<EventCounter>();
        a->speed = c.speed;
        a->SetRuntimeAnimatorController(AnimatorController::FromJson(ControllerJson, "Runner"));
        fresh.Step(c.frames);
        EXPECT_EQ(events->steps, c.steps) << c.frames << " frames at speed " << c.speed;
        if (c.steps) {
            EXPECT_EQ(events->lastInt, 7);
        }
    }
}

} // namespace
} // namespace engine::engine_render_AnimatorTest
