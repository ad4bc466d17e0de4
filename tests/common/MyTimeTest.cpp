/*
 * Exercises a static clock whose scale is a game speed times a time scale, with pauses that are
 * counted. Each SetTimeZero needs its own SetTimeOne before the clock runs again, and SetTimeReset
 * drops the whole count.
 */
#include "common/MyTime.h"

#include <gtest/gtest.h>

namespace common_MyTimeTest {

namespace {

class MyTimeTest : public ::testing::Test {
protected:
    void SetUp() override { MyTime::SetTimeReset(); }
    // The state is static, so the speed of 2 set by one test must not reach the next.
    void TearDown() override {
        MyTime::SetTimeReset();
        MyTime::SetGameSpeed(1.0f);
    }
};

TEST_F(MyTimeTest, NestedPausesResumeOnlyWhenTheLastIsReleased) {
    MyTime::SetTimeZero();
    MyTime::SetTimeZero();
    MyTime::SetTimeOne();
    EXPECT_EQ(MyTime::TimeScale(), 0.0f);
    MyTime::SetTimeOne();
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
}

TEST_F(MyTimeTest, ReleaseWithoutPauseNeverGoesBelowZero) {
    MyTime::SetTimeOne();
    MyTime::SetTimeOne();
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
    // A count driven below zero would need two pauses here to stop the clock.
    MyTime::SetTimeZero();
    EXPECT_EQ(MyTime::TimeScale(), 0.0f);
    MyTime::SetTimeOne();
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
}

TEST_F(MyTimeTest, ResetDropsHeldPauses) {
    MyTime::SetTimeZero();
    MyTime::SetTimeZero();
    MyTime::SetTimeReset();
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
    // These releases belong to pauses the reset has already dropped, so they must not push the
    // count below zero.
    MyTime::SetTimeOne();
    MyTime::SetTimeOne();
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
    MyTime::SetTimeZero();
    MyTime::SetTimeOne();
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
}

TEST_F(MyTimeTest, ClockIsTheProductOfBothFactors) {
    MyTime::SetGameSpeed(2.0f);
    MyTime::SetTimeScale(0.25f);
    EXPECT_EQ(MyTime::TimeScale(), 0.5f);
    // A direct write leaves the counter alone: one pause still needs one release.
    MyTime::SetTimeZero();
    MyTime::SetTimeScale(0.5f);
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
    MyTime::SetTimeOne();
    // The release sets the time scale to 1, not back to an earlier value: 2 * 1 = 2.
    EXPECT_EQ(MyTime::TimeScale(), 2.0f);
}

} // namespace

} // namespace common_MyTimeTest
