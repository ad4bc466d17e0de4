/*
 * Checks how log entries travel from the Debug calls to subscribers, using LogCapture as a
 * listening subscriber that can count what it received. The harder cases are a subscriber that
 * throws, one that logs again and one that is removed while an entry is on its way. Subscribers
 * made by hand are removed by id before the locals they capture go out of scope.
 */
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

namespace engine_core_DebugTest {

using namespace engine;

TEST(Debug, SubscribersSeeEveryEntryWithItsType) {
    LogCapture capture;
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    EXPECT_EQ(capture.Count(LogType::Log, "plain"), 1);
    EXPECT_EQ(capture.Count(LogType::Warning, "careful"), 1);
    EXPECT_EQ(capture.Count(LogType::Error, "broken"), 1);
}

TEST(Debug, ThrowingSubscriberDoesNotStopOthers) {
    int id = Debug::Subscribe([](const std::string&, const std::string&, LogType) { throw std::runtime_error("x"); });
    LogCapture capture;
    Debug::Log("still delivered");
    Debug::Unsubscribe(id);
    EXPECT_TRUE(capture.Contains("still delivered"));
}

TEST(Debug, SubscriberThatLogsDoesNotRecurse) {
    int calls = 0;
    int id = Debug::Subscribe([&](const std::string&, const std::string&, LogType) {
        ++calls;
        // If this nested entry came back to the same subscriber, the calls would nest without end.
        Debug::Log("from inside");
    });
    Debug::Log("outer");
    Debug::Unsubscribe(id);
    EXPECT_EQ(calls, 1);
}

TEST(Debug, SubscriberRemovedDuringADispatchIsNotCalledAfterwards) {
    std::unique_ptr<LogCapture> capture;
    // Subscribed first, so called first: it removes the capture while the entry is being dispatched.
    int remover = Debug::Subscribe([&](const std::string&, const std::string&, LogType) { capture.reset(); });
    capture = std::make_unique<LogCapture>();
    auto late = std::make_unique<LogCapture>();
    Debug::SetEcho(false);
    Debug::Log("first entry");
    Debug::SetEcho(true);
    Debug::Unsubscribe(remover);
    EXPECT_EQ(capture, nullptr);
    EXPECT_TRUE(late->Contains("first entry"));
}

} // namespace engine_core_DebugTest
