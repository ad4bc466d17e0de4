/*
 * Checks the static Input functions inside a running TestWorld, where each Step advances a frame
 * and takes in the scripted input. Tests change the script first, then step, then ask Input for
 * the result. Bad requests are expected to give a default value and log an error.
 */
#include "engine/input/Input.h"

#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace engine::engine_input_InputTest {
namespace {

TEST(Input, ScriptedTwoFingerSequenceGivesPhasesInTheirFrames) {
    test::TestWorld world;
    ScriptedInput& script = *Input::script();
    // Scheduled frames are absolute, so they are counted from the current frame. The action at
    // start + 1 runs in the first Step below.
    const int start = Time::frameCount();
    script.At(start + 1, [](ScriptedInput& s) { s.TouchDown(0, {100, 200}); });
    script.At(start + 2, [](ScriptedInput& s) { s.TouchDown(1, {800, 200}); });
    script.At(start + 3, [](ScriptedInput& s) { s.TouchMove(0, {130, 260}); });
    script.At(start + 5, [](ScriptedInput& s) {
        s.TouchUp(0);
        s.TouchUp(1);
    });
    using P = TouchPhase;
    // Both fingers lift in the fifth step and are still listed there as Ended, so the sixth step
    // is needed to see the list empty.
    const std::vector<std::vector<TouchPhase>> expected = {{P::Began},
                                                           {P::Stationary, P::Began},
                                                           {P::Moved, P::Stationary},
                                                           {P::Stationary, P::Stationary},
                                                           {P::Ended, P::Ended},
                                                           {}};
    for (const auto& phases : expected) {
        world.Step();
        std::vector<TouchPhase> seen;
        for (int i = 0; i < Input::touchCount(); ++i)
            seen.push_back(Input::GetTouch(i).phase);
        EXPECT_EQ(seen, phases) << "frame " << Time::frameCount() - start;
    }
}

TEST(Input, KeysAxesAndBadAxisNames) {
    test::TestWorld world;
    Input::script()->KeyDown(KeyCode::JoystickButton14);
    Input::script()->SetAxis("Horizontal", 1);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton14));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_EQ(Input::GetAxisRaw("DpadHorizontal"), 0);
    // Echo is off only around the two calls that are meant to fail. LogCapture still counts their
    // errors.
    Debug::SetEcho(false);
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
    // No finger is down, so index 3 is out of range and gives a touch with finger id 0. Together
    // with the unknown axis this makes the two errors counted below.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    Debug::SetEcho(true);
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

} // namespace
} // namespace engine::engine_input_InputTest
