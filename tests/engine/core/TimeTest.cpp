/*
 * Runs a few frames in a TestWorld and reads the results back through the static Time functions.
 * The frame length comes either from a fixed step or from an injected clock, and the time scale is
 * set before stepping. Time is static, so a new TestWorld is what brings its counters and scale
 * back to their starting values.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/TestWorld.h"

namespace engine_core_TimeTest {

using namespace engine;
using namespace engine::test;

TEST(Time, TimeScaleScalesDeltaTimeButNotUnscaledTimeAndTheStepIsCappedBeforeScaling) {
    struct Case {
        float step;
        float scale;
        float deltaTime;
        float unscaledDeltaTime;
    };
    // The cap of 1/3 s comes before the scale: a 1 s step at scale 0.5 gives 1/3 * 0.5 = 1/6,
    // while the unscaled delta stays 1.
    const Case cases[] = {
        {1.0f / 60.0f, 1.0f, 1.0f / 60.0f, 1.0f / 60.0f},
        {1.0f / 60.0f, 2.0f, 2.0f / 60.0f, 1.0f / 60.0f},
        {1.0f / 60.0f, 0.0f, 0.0f, 1.0f / 60.0f},
        {1.0f, 1.0f, 1.0f / 3.0f, 1.0f},
        {1.0f, 0.5f, 1.0f / 6.0f, 1.0f},
    };
    for (const Case& c : cases) {
        TestWorld world;
        world.engine().SetFixedStep(c.step);
        Time::SetTimeScale(c.scale);
        world.Step(3);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.deltaTime) << c.step << " x " << c.scale;
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaledDeltaTime);
        EXPECT_FLOAT_EQ(Time::time(), 3 * c.deltaTime);
        EXPECT_FLOAT_EQ(Time::unscaledTime(), 3 * c.step);
        EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 3 * c.step);
        EXPECT_EQ(Time::frameCount(), 3);
    }
}

TEST(Time, EachWorldStartsFromZeroWithScaleOne) {
    {
        TestWorld world;
        Time::SetTimeScale(3.0f);
        world.Step(5);
    }
    TestWorld fresh;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::time(), 0.0f);
    // A negative scale is stored as 0.
    Time::SetTimeScale(-2.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(Time, BackendClockGivesTheFrameStep) {
    TestWorld world;
    // Starting at 100 shows that differences count, not the clock's absolute value.
    double now = 100.0;
    world.engine().SetRealtimeSource([&] { return now; });
    now += 0.05;
    world.Step(1);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
    now += 0.5;
    world.Step(1);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.55f, 1e-5f);
}

} // namespace engine_core_TimeTest
