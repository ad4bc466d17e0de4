/*
 * Checks what TerminalLog prints to standard error while it lives, by capturing that stream and
 * comparing the text. Its flag chooses between warnings and errors alone and all entries.
 */
#include "engine/io/TerminalLog.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <string>

namespace engine_io_TerminalLogTest {

using namespace engine;

namespace {

// The inner block destroys the TerminalLog before the captured text is fetched. Debug's echo stays
// as it is, so the exact comparisons also show that no entry appears twice on standard error.
std::string Printed(bool everything) {
    testing::internal::CaptureStderr();
    {
        TerminalLog terminal(everything);
        Debug::Log("routine detail");
        Debug::LogWarning("careful");
        Debug::LogError("broken");
    }
    return testing::internal::GetCapturedStderr();
}

TEST(TerminalLog, ShowsTheProblemsOnlyUnlessAskedForEverything) {
    EXPECT_EQ(Printed(false), "[Warning] careful\n[Error] broken\n");
    EXPECT_EQ(Printed(true), "[Log] routine detail\n[Warning] careful\n[Error] broken\n");
}

TEST(TerminalLog, SubscribersStillReceiveEveryEntry) {
    LogCapture capture;
    testing::internal::CaptureStderr();
    {
        TerminalLog terminal(false);
        Debug::Log("routine detail");
    }
    // The text is not needed, but the call ends the capture and gives standard error back.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(capture.Contains("routine detail"));
}

} // namespace

} // namespace engine_io_TerminalLogTest
