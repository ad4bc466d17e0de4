/*
 * Checks how InputState turns raw input, sampled once per frame, into touch phases, key edges and
 * axis values. ScriptedInput supplies the raw input, either at once or through actions scheduled
 * with At. Each step goes through Read and then Sample, and the state is asked only afterwards.
 * Phases and edges come from comparing one sample with the one before, so the order and number of
 * samples matter.
 */
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

namespace engine::engine_input_InputStateTest {
namespace {

using P = TouchPhase;

// Holds just the parts of a touch that the sequence test compares, so positions do not affect it.
struct Seen {
    int finger;
    TouchPhase phase;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Phases(const InputState& state) {
    std::vector<Seen> seen;
    for (const Touch& t : state.touches())
        seen.push_back({t.fingerId, t.phase});
    return seen;
}

TEST(InputState, TwoFingerSequenceGivesPhasesInTheirFrames) {
    ScriptedInput script;
    script.At(1, [](ScriptedInput& s) { s.TouchDown(0, {100, 100}); });
    script.At(2, [](ScriptedInput& s) { s.TouchDown(5, {500, 900}); });
    script.At(3, [](ScriptedInput& s) { s.TouchMove(0, {120, 100}); });
    script.At(5, [](ScriptedInput& s) {
        s.TouchUp(0);
        s.TouchMove(5, {500, 950});
    });
    script.At(7, [](ScriptedInput& s) { s.TouchCancel(5); });
    // The index is the frame number. Frames 4 and 6 have no scheduled action, so fingers that are
    // still down report Stationary. An Ended or Canceled touch is listed for one frame and is gone
    // in the next: finger 0 ends in frame 5 and is missing in frame 6.
    const std::vector<Seen> expected[] = {
        {},
        {{0, P::Began}},
        {{0, P::Stationary}, {5, P::Began}},
        {{0, P::Moved}, {5, P::Stationary}},
        {{0, P::Stationary}, {5, P::Stationary}},
        {{0, P::Ended}, {5, P::Moved}},
        {{5, P::Stationary}},
        {{5, P::Canceled}},
        {},
    };
    InputState state;
    for (int frame = 0; frame < static_cast<int>(std::size(expected)); ++frame) {
        state.Sample(script.Read(frame));
        EXPECT_EQ(Phases(state), expected[frame]) << "frame " << frame;
    }
}

TEST(InputState, TouchCarriesPositionAndDelta) {
    ScriptedInput script;
    InputState state;
    script.TouchDown(3, {10, 20});
    state.Sample(script.Read(1));
    script.TouchMove(3, {15, 10});
    state.Sample(script.Read(2));
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].position, Vector2(15, 10));
    // The delta is the new position minus the one in the sample before: (15, 10) minus (10, 20) is
    // (5, -10).
    EXPECT_EQ(state.touches()[0].deltaPosition, Vector2(5, -10));
    script.TouchUp(3);
    state.Sample(script.Read(3));
    EXPECT_EQ(state.touches()[0].position, Vector2(15, 10)) << "an ended touch keeps its last position";
}

TEST(InputState, FingerLiftedAndPlacedAgainBeginsAgain) {
    ScriptedInput script;
    InputState state;
    script.TouchDown(0, {1, 1});
    state.Sample(script.Read(1));
    script.TouchUp(0);
    state.Sample(script.Read(2));
    // The finger id is reused in the very next sample. It must count as a new touch, not as a move
    // from the old position.
    script.TouchDown(0, {2, 2});
    state.Sample(script.Read(3));
    EXPECT_EQ(Phases(state), (std::vector<Seen>{{0, P::Began}}));
}

TEST(InputState, KeyAndButtonEdges) {
    struct Case {
        bool held;
        bool key, down, up;
    };
    // The key is held in the second and third frames. Down is true only in the first of these, and
    // up only in the frame after the last.
    const Case frames[] = {{false, false, false, false},
                           {true, true, true, false},
                           {true, true, false, false},
                           {false, false, false, true},
                           {false, false, false, false}};
    ScriptedInput script;
    InputState state;
    for (const Case& c : frames) {
        // KeyDown is sent again in the third frame although the key is already held, and this must
        // not give a second down edge.
        c.held ? script.KeyDown(KeyCode::UpArrow) : script.KeyUp(KeyCode::UpArrow);
        script.SetMouseButton(0, c.held);
        // Nothing is scheduled, so the frame number can stay 0. It is the call to Sample that
        // moves the edges on.
        state.Sample(script.Read(0));
        EXPECT_EQ(state.GetKey(KeyCode::UpArrow), c.key);
        EXPECT_EQ(state.GetKeyDown(KeyCode::UpArrow), c.down);
        EXPECT_EQ(state.GetKeyUp(KeyCode::UpArrow), c.up);
        EXPECT_EQ(state.GetMouseButton(0), c.key);
        EXPECT_EQ(state.GetMouseButtonDown(0), c.down);
        EXPECT_EQ(state.GetMouseButtonUp(0), c.up);
        EXPECT_FALSE(state.GetKey(KeyCode::JoystickButton14));
    }
}

TEST(InputState, AxesReadRawValues) {
    ScriptedInput script;
    InputState state;
    script.SetAxis("Joy LStick_H", -0.35f);
    state.Sample(script.Read(0));
    float value = 1;
    EXPECT_TRUE(state.TryGetAxis("Joy LStick_H", value));
    EXPECT_EQ(value, -0.35f);
    // A known axis that was never set succeeds and overwrites the earlier -0.35 with 0. An unknown
    // name reports failure instead.
    EXPECT_TRUE(state.TryGetAxis("DpadHorizontal", value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(state.TryGetAxis("Mouse Wheel", value));
}

} // namespace
} // namespace engine::engine_input_InputStateTest
