#include "engine/backend/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace engine::engine_backend_FramePacerTest {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// Frames asked for at the given offsets (ms from the start); the expected starts are offsets too.
struct Case {
    const char* what;
    bool vsync;
    std::vector<double> asked;
    std::vector<double> starts;
};

Clock::duration Ms(double ms) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

double MsOf(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

TEST(FramePacer, FramesStartNoSoonerThanThePeriodAndVsyncHeldFramesStartAtOnce) {
    const Clock::time_point zero{};
    const Case cases[] = {
        // The limiter: a schedule 20 ms apart that quick frames wait for and a slow frame does not
        // shift, until a stall of more than a period starts it again.
        {"limiter", false, {0, 1, 21, 45, 61, 140, 141}, {0, 20, 40, 60, 80, 140, 160}},
        // Vsync held every frame about a period apart: nothing waits, whatever the jitter.
        {"vsync held", true, {0, 20, 39.5, 60.2, 80, 100}, {0, 20, 39.5, 60.2, 80, 100}},
        // Vsync did not hold (frames back at once): each waits out the period after the last.
        {"vsync not held", true, {0, 0.5, 21, 21.5, 45}, {0, 20, 40, 60, 80}},
        // A slow frame with vsync starts at once, and the next quick one waits a period after it.
        {"vsync slow frame", true, {0, 20, 55, 56}, {0, 20, 55, 75}},
    };
    for (const Case& c : cases) {
        FramePacer pacer(Ms(20), c.vsync, zero);
        ASSERT_EQ(c.asked.size(), c.starts.size()) << c.what;
        for (std::size_t i = 0; i < c.asked.size(); ++i) {
            const Clock::time_point asked = zero + Ms(c.asked[i]);
            const Clock::time_point start = pacer.Next(std::max(asked, i ? zero + Ms(c.starts[i - 1]) : zero));
            EXPECT_NEAR(MsOf(start - zero), c.starts[i], 1e-3) << c.what << ", frame " << i;
        }
    }
}

TEST(FramePacer, ADisplayWithoutARefreshRateIsPacedAtSixtyFramesASecond) {
    EXPECT_EQ(FramePacer::PeriodOf(0), FramePacer::PeriodOf(60));
    EXPECT_NEAR(std::chrono::duration<double>(FramePacer::PeriodOf(0)).count(), 1.0 / 60, 1e-9);
    EXPECT_NEAR(std::chrono::duration<double>(FramePacer::PeriodOf(144)).count(), 1.0 / 144, 1e-9);
}

} // namespace
} // namespace engine::engine_backend_FramePacerTest
