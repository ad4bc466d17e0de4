/*
 * Drives the animator state machine directly, with no scene or game object around it. The fixture
 * parses a small controller from JSON, resets the playback to it and advances in frames of 1/60 s,
 * counting the events each call reports. The tests cover state changes by parameter, trigger, exit
 * time and explicit Play, and when events fire as a clip loops. The last two tests feed the JSON
 * reader bad input and count the errors it logs.
 */
#include "engine/render/AnimatorPlayback.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

namespace engine::engine_render_AnimatorPlaybackTest {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// Walk loops for 1 s with a "Hit" event at 0.25 s; Attack (0.5 s, once) is entered when "Attack" is
// 1 and leaves for Walk at exit time 0.8; any state goes to Death on the trigger "Die".
const char* ControllerJson = R"({
  "defaultState": "Walk",
  "parameters": [{"name": "Attack", "type": "int", "default": 0},
                 {"name": "Speed", "type": "float", "default": 1},
                 {"name": "Move", "type": "bool", "default": true},
                 {"name": "Die", "type": "trigger"}],
  "states": [
    {"name": "Walk", "length": 1.0, "loop": true, "speedParameter": "Speed",
     "events": [{"time": 0.25, "function": "Hit"}],
     "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "Equals", "threshold": 1}]}]},
    {"name": "Attack", "length": 0.5,
     "transitions": [{"to": "Walk", "hasExitTime": true, "exitTime": 0.8}]},
    {"name": "Death", "length": 1.0}
  ],
  "anyState": [{"to": "Death", "conditions": [{"parameter": "Die", "mode": "If"}]}]
})";

class AnimatorPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = AnimatorController::FromJson(ControllerJson, "Test");
        ASSERT_NE(controller, nullptr);
        playback.Reset(controller);
    }

    std::string StateName() const { return controller->states[playback.state()].name; }

    // Advances frame by frame; returns how many events fired in total.
    int Step(int frames) {
        int fired = 0;
        for (int i = 0; i < frames; ++i) {
            // Emptied before each call, so the size read afterwards counts the events of this
            // frame alone.
            events.clear();
            playback.Advance(Frame, events);
            fired += static_cast<int>(events.size());
        }
        return fired;
    }

    // Tests edit this after SetUp and expect the playback to follow, so the playback has to read
    // the same object and not a copy. SetUp parses it anew for each test, which keeps the edits
    // from spreading.
    std::shared_ptr<AnimatorController> controller;
    AnimatorPlayback playback;
    std::vector<const AnimationEventData*> events;
};

TEST_F(AnimatorPlaybackTest, StartsInTheDefaultStateWithDefaults) {
    EXPECT_EQ(StateName(), "Walk");
    EXPECT_EQ(playback.normalizedTime(), 0);
    EXPECT_EQ(playback.GetInteger("Attack"), 0);
    EXPECT_EQ(playback.GetFloat("Speed"), 1);
    EXPECT_TRUE(playback.GetBool("Move"));
}

TEST_F(AnimatorPlaybackTest, PlayRules) {
    // 30 frames of 1/60 s are half of Walk's 1 s, so a restart by Play would show as 0 and not
    // 0.5.
    Step(30);
    EXPECT_TRUE(playback.Play("Walk"));
    EXPECT_NEAR(playback.normalizedTime(), 0.5f, 1e-4f) << "the current state runs on";
    EXPECT_TRUE(playback.Play("Death"));
    EXPECT_EQ(StateName(), "Death");
    EXPECT_EQ(playback.normalizedTime(), 0) << "another state starts at 0";
    Step(6);
    // Death is already the current state and stands at 0.1 after 6 frames; the given time moves it
    // to 0.25, where a Play without one would let it run on.
    EXPECT_TRUE(playback.Play("Death", 0.25f));
    EXPECT_EQ(playback.normalizedTime(), 0.25f) << "an explicit time always applies";
    EXPECT_FALSE(playback.Play("Nowhere"));
    EXPECT_EQ(StateName(), "Death");
    EXPECT_EQ(playback.normalizedTime(), 0.25f);
}

TEST_F(AnimatorPlaybackTest, IntTransitionHappensInTheFrameOfTheWrite) {
    Step(3);
    playback.SetInteger("Attack", 1);
    Step(1);
    EXPECT_EQ(StateName(), "Attack");
    // The frame that takes the transition gives none of its time to the new state.
    EXPECT_EQ(playback.normalizedTime(), 0);
}

TEST_F(AnimatorPlaybackTest, ExitTimeTransitionHappensInTheFrameThatReachesIt) {
    playback.SetInteger("Attack", 1);
    Step(1);
    // Without this Walk's own transition would still hold, and could lead straight back to Attack
    // after the exit.
    playback.SetInteger("Attack", 0);
    // 0.8 of 0.5 s is 0.4 s, reached in the 24th frame (24 / 60 = 0.4); use 25 to stay off the edge.
    controller->states[1].transitions[0].exitTime = 0.82f;
    // The new exit time lies at 0.82 * 0.5 s = 0.41 s. After 24 frames Attack has run 0.4 s and
    // stays; the 25th brings it to 0.417 s and leaves.
    Step(24);
    EXPECT_EQ(StateName(), "Attack");
    Step(1);
    EXPECT_EQ(StateName(), "Walk");
}

TEST_F(AnimatorPlaybackTest, LoopingTimePassesOneWithoutWrapping) {
    Step(90);
    // The whole part counts finished passes and the fraction is the place in the current one: 90
    // frames of a 1 s loop give 1.5.
    EXPECT_NEAR(playback.normalizedTime(), 1.5f, 1e-3f);
    EXPECT_EQ(StateName(), "Walk");
}

TEST_F(AnimatorPlaybackTest, EventFiresOncePerPass) {
    struct Case {
        int frames;
        float speed;
        int fired;
    };
    // The event lies at 0.25 s of each 1 s pass. 76 frames reach 1.27 s and pass it at 0.25 and
    // 1.25, so it fires twice; 200 frames reach 3.33 s and fire it four times. At speed 4, 30
    // frames cover 2 s, again two passes.
    const Case cases[] = {{14, 1, 0}, {16, 1, 1}, {60, 1, 1}, {76, 1, 2}, {200, 1, 4}, {30, 4, 2}};
    for (const Case& c : cases) {
        playback.Reset(controller);
        playback.SetFloat("Speed", c.speed);
        EXPECT_EQ(Step(c.frames), c.fired) << c.frames << " frames at speed " << c.speed;
    }
}

TEST_F(AnimatorPlaybackTest, EventAtTimeZeroFiresOnTheFirstAdvance) {
    controller->states[0].events[0].time = 0;
    EXPECT_EQ(Step(1), 1);
    // The first frame has fired the event at 0; these 59 complete the pass at 60 / 60 = 1 without
    // firing it again, and the 61st frame, which opens the next pass, does.
    EXPECT_EQ(Step(59), 0);
    EXPECT_EQ(Step(1), 1);
}

TEST_F(AnimatorPlaybackTest, TriggerIsConsumedByItsTransition) {
    playback.SetTrigger("Die");
    Step(1);
    EXPECT_EQ(StateName(), "Death");
    // The "Die" transition can start from any state, Death included, so a trigger still set would
    // enter Death again and hold its time at 0.
    Step(5);
    EXPECT_EQ(StateName(), "Death");
    EXPECT_GT(playback.normalizedTime(), 0) << "not restarted: the trigger was used up";
}

TEST_F(AnimatorPlaybackTest, WritesOfUnknownOrMistypedParametersAreRefused) {
    // "Speed" is a float, and an integer write to it is refused, not converted.
    EXPECT_FALSE(playback.SetInteger("Speed", 3));
    EXPECT_FALSE(playback.SetBool("Nothing", true));
    EXPECT_EQ(playback.GetFloat("Speed"), 1);
}

TEST(AnimatorController, BadEntriesAreLoggedAndLeftOut) {
    LogCapture log;
    Debug::SetEcho(false);
    const auto controller = AnimatorController::FromJson(R"({
      "parameters": [{"name": "A", "type": "int"}, {"name": "B", "type": "vector"}],
      "states": [{"name": "S", "length": 1,
                  "transitions": [{"to": "Missing", "conditions": [{"parameter": "A", "mode": "Equals", "threshold": 1}]},
                                  {"to": "T", "conditions": [{"parameter": "A", "mode": "If"}]},
                                  {"to": "T"},
                                  {"to": "T", "conditions": [{"parameter": "A", "mode": "Greater", "threshold": 2}]}]},
                 {"name": "T", "length": -1}]})",
                                                         "Enemy3");
    // Restored before the ASSERT, which returns from the test when it fails and would leave the
    // echo off for later tests.
    Debug::SetEcho(true);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->parameters.size(), 1u);
    EXPECT_EQ(controller->states.size(), 1u);
    EXPECT_EQ(controller->states[0].transitions.size(), 0u) << "T was left out, so every transition goes";
    // Six entries are dropped, matching the six errors: parameter B, state T and the four
    // transitions of S.
    EXPECT_EQ(log.Count(LogType::Error, "Enemy3"), 6);
}

TEST(AnimatorController, UnreadableFilesGiveNone) {
    Debug::SetEcho(false);
    const char* texts[] = {"", "{", "[]", R"({"states": []})", R"({"states": [{"length": 1}]})", R"({"states": 3})"};
    for (const char* text : texts) {
        // Created inside the loop, so the count starts from zero for each text.
        LogCapture log;
        EXPECT_EQ(AnimatorController::FromJson(text, "Broken"), nullptr) << text;
        // The state without a name costs an error of its own, besides the one for a controller
        // left with no states. The std::string makes this compare characters and not pointers.
        EXPECT_EQ(log.Count(LogType::Error, "Broken"), text == std::string(R"({"states": [{"length": 1}]})") ? 2 : 1)
            << text;
    }
    Debug::SetEcho(true);
}

} // namespace
} // namespace engine::engine_render_AnimatorPlaybackTest
