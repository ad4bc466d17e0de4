/*
 * Checks that the sleep timeout starts as the system's setting, keeps a set value across frames,
 * and returns to the start value with a new world.
 */
#include "engine/render/Screen.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine_render_ScreenTest {

using namespace engine;
using engine::test::TestWorld;

TEST(ScreenTest, SleepTimeoutIsTheSystemsUntilSetAndEachEngineStartsAgain) {
    {
        TestWorld world;
        EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
        Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
        world.Step(3);
        EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
        Screen::SetSleepTimeout(90);
        EXPECT_EQ(Screen::sleepTimeout(), 90);
    }
    // The first world has ended with its block, so its 90 must be gone.
    TestWorld next;
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
}

} // namespace engine_render_ScreenTest
