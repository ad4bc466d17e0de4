/*
 * Checks how the current time is taken from a web page's Date header. The first test gives the
 * parser single texts; the second sends requests to a scripted server, where a failure has to come
 * back as no value.
 */
#include "Runtime/ServerTime/InternetTime.h"

#include "Runtime/ServerTime/NetworkTimeWorld.h"

#include <gtest/gtest.h>

namespace Runtime_ServerTime_InternetTimeTest {

using engine::DateTime;
using engine::DateTimeKind;
using KesUtil::ServerTime::InternetTime;
using KesUtil::ServerTime::test::NetworkTimeWorld;

TEST(InternetTimeTest, TheDateHeaderIsParsedExactly) {
    struct Case {
        const char* header;
        std::optional<DateTime> utc;
    };
    // 6 May 2024 was a Monday, so "Tue" contradicts its own date. A zone other than GMT and a day
    // of one digit are refused too.
    const Case cases[] = {
        {"Mon, 06 May 2024 07:30:02 GMT", DateTime(2024, 5, 6, 7, 30, 2, DateTimeKind::Utc)},
        {"Tue, 06 May 2024 07:30:02 GMT", std::nullopt},
        {"Mon, 06 May 2024 07:30:02 UTC", std::nullopt},
        {"Mon, 6 May 2024 07:30:02 GMT", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InternetTime::ParseDate(c.header), c.utc) << c.header;
}

TEST(InternetTimeTest, APageFailsOnAnErrorStatusOrAMissingHeader) {
    NetworkTimeWorld net;
    net.http.Script("/ok", {200, {{"Date", "Mon, 06 May 2024 07:30:02 GMT"}}, ""});
    // The header is valid here, so the status alone makes this page fail.
    net.http.Script("/error", {500, {{"Date", "Mon, 06 May 2024 07:30:02 GMT"}}, ""});
    net.http.Script("/bad", {200, {{"Date", "yesterday"}}, ""});
    struct Case {
        const char* path;
        std::optional<DateTime> local;
    };
    const Case cases[] = {
        {"/ok", DateTime(2024, 5, 6, 7, 30, 2, DateTimeKind::Utc).ToLocalTime()},
        {"/error", std::nullopt},
        {"/bad", std::nullopt},
        {"/unscripted", std::nullopt},
    };
    for (const Case& c : cases) {
        auto task = InternetTime::GetCurrentTimeAsync(net.http.Url(c.path), 3);
        // The result is read only once the task is complete, so a request that never ends stops
        // the test here.
        ASSERT_TRUE(net.StepUntil([&] { return task.IsCompleted(); })) << c.path;
        EXPECT_EQ(task.Result(), c.local) << c.path;
    }
}

} // namespace Runtime_ServerTime_InternetTimeTest
