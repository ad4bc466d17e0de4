/*
 * Runs the time service frame by frame against loopback sources and checks its order of sources
 * (web date, SNTP, daytime), its growing retry waits and its return from the background; the
 * calendar fixes and the singleton are tested apart from that. The sync fixture notes each state
 * change with its frame number, and the waits are measured from these notes. A sync test scripts
 * the replies, calls Sync and then steps frames until the wanted state is reached.
 */
#include "Runtime/ServerTime/ServerTimeManager.h"

#include "engine/core/Culture.h"
#include "engine/core/Debug.h"

#include "Runtime/ServerTime/NetworkTimeWorld.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace Runtime_ServerTime_ServerTimeManagerTest {

using engine::Culture;
using engine::LogCapture;
using engine::LogType;
using KesUtil::ServerTime::ServerTimeManager;

namespace {

// The current culture is shared by the whole process, so the destructor puts the invariant one
// back for the tests that follow.
class CalendarFixTest : public testing::Test {
protected:
    CalendarFixTest() { engine::Debug::SetEcho(false); }
    ~CalendarFixTest() override {
        Culture::SetCurrent(Culture::Invariant());
        engine::Debug::SetEcho(true);
    }
};

} // namespace

TEST_F(CalendarFixTest, EachFixLogsTheCurrentLanguageAndRaisesNothing) {
    struct Case {
        const char* culture;
        void (*fix)();
        const char* line;
    };
    // The Arabic fix also runs under Korean and the Thai one under the empty culture name, which
    // reports "iv": the logged language comes from the current culture, not from the fix called.
    const Case cases[] = {
        {"ar-SA", ServerTimeManager::InitArabicCalendarCrashFix, "[CurrentCulture.strTwoLetterISOLanguage] ar"},
        {"th-TH", ServerTimeManager::InitThaiCalendarCrashFix, "[CurrentCulture.strTwoLetterISOLanguage] th"},
        {"ko-KR", ServerTimeManager::InitArabicCalendarCrashFix, "[CurrentCulture.strTwoLetterISOLanguage] ko"},
        {"", ServerTimeManager::InitThaiCalendarCrashFix, "[CurrentCulture.strTwoLetterISOLanguage] iv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        Culture::SetCurrent(Culture::Make(c.culture, '.', ','));
        LogCapture log;
        EXPECT_NO_THROW(c.fix());
        EXPECT_EQ(log.Count(LogType::Log, c.line), 1);
        // Counts entries of every type, so a warning or an error beside the expected line would
        // fail here.
        EXPECT_EQ(log.Entries().size(), 1u);
    }
}

TEST(ServerTimeManagerTest, IsAComponentSingletonMadeOnFirstUse) {
    engine::test::TestWorld world;
    // Has to come before Instance(), which makes the manager.
    EXPECT_FALSE(ServerTimeManager::IsCreated());
    ServerTimeManager* manager = ServerTimeManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name, "Singleton");
    EXPECT_EQ(ServerTimeManager::Instance(), manager);
}

// ---- Sync ----

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using KesUtil::ServerTime::IAdsShowingState;
using KesUtil::ServerTime::ServerTimeState;
using KesUtil::ServerTime::test::NetworkTimeWorld;

// Member order matters: net sets up the world, clock and settings before Instance() makes the
// manager in them, and log comes last, so it captures nothing from that set-up. The subscription
// is made in the constructor body, when changes already exists.
class ServerTimeSyncTest : public testing::Test {
protected:
    ServerTimeSyncTest() {
        manager->State.Subscribe(
            KesDB::Variable::IVariableReadOnly::ChangedCallback([this](KesDB::Variable::IVariableReadOnly& state) {
                // The frame number is kept because the tests measure waits in frames of 1/60 s,
                // not in real time.
                changes.push_back({static_cast<ServerTimeState>(state.AsInt()), engine::Time::frameCount()});
            }),
            false);
    }

    ServerTimeState State() { return manager->State.AsEnum(); }
    bool SyncTo(ServerTimeState state) {
        return net.StepUntil([&] { return State() == state; });
    }
    // Frames from the n-th entry into `from` to the next entry into `to`.
    int FramesBetween(ServerTimeState from, int n, ServerTimeState to) {
        // n counts from 1. Without a matching pair the result is -1, which no expected wait comes
        // near.
        int seen = 0;
        for (std::size_t i = 0; i < changes.size(); ++i) {
            // The || skips the increment for other states, so seen counts entries into `from`
            // alone.
            if (changes[i].first != from || ++seen != n) continue;
            for (std::size_t j = i + 1; j < changes.size(); ++j)
                if (changes[j].first == to) return changes[j].second - changes[i].second;
        }
        return -1;
    }

    NetworkTimeWorld net;
    ServerTimeManager* manager = ServerTimeManager::Instance();
    std::vector<std::pair<ServerTimeState, int>> changes;
    LogCapture log;
};

// Stands in for the game's ad state; a test flips showing between two returns from the background.
struct ShowingAds : IAdsShowingState {
    bool showing = false;
    bool IsShowingAds() const override { return showing; }
};

} // namespace

TEST_F(ServerTimeSyncTest, TheDateHeaderOfAWebPageComesFirst) {
    // Two seconds ahead of the device clock. All four pages answer alike, so the result does not
    // depend on which one is asked.
    net.ScriptPages(200, "Mon, 06 May 2024 07:30:02 GMT");
    EXPECT_EQ(manager->Now(), engine::Clock::Now()) << "the device clock before the first sync";
    manager->Sync();
    EXPECT_EQ(State(), ServerTimeState::Connecting);
    ASSERT_TRUE(SyncTo(ServerTimeState::Available));
    EXPECT_EQ(manager->TimeDiff(), 2);
    EXPECT_EQ(manager->Now(), engine::Clock::Now().AddSeconds(2));
    // The UTC time is expected to stay at the device's, without the 2 seconds that Now() adds.
    EXPECT_EQ(manager->UtcNow(), NetworkTimeWorld::Device);
    EXPECT_EQ(net.sntp.RequestCount(), 0);
    // One line means one page was enough, and the other three were not asked.
    EXPECT_EQ(log.Count(LogType::Log, "Connect http://127.0.0.1:"), 1);
    EXPECT_EQ(log.Count(LogType::Log, "Server time = "), 1);
}

TEST_F(ServerTimeSyncTest, SntpFollowsAFailedWebDateAndTheDifferenceIsWholeSeconds) {
    // The web pages answer 404, the first SNTP reply is bogus, the second host answers.
    const std::string bogus = engine::test::LoopbackSntpResponder::ServerReply(1, 0, 3);
    struct Case {
        int offsetMs;
        std::int64_t diff;
    };
    // The difference is cut towards zero: -2900 ms gives -2, where rounding down would give -3.
    for (const Case c : {Case{2900, 2}, Case{-2900, -2}}) {
        SCOPED_TRACE(c.offsetMs);
        net.sntp.Rescript(
            {{bogus}, {NetworkTimeWorld::SntpReplyFor(NetworkTimeWorld::Device.AddMilliseconds(c.offsetMs))}});
        // The responder counts over both passes, so each pass compares with its own start.
        const int before = net.sntp.RequestCount();
        manager->Sync();
        ASSERT_TRUE(SyncTo(ServerTimeState::Available));
        EXPECT_EQ(manager->TimeDiff(), c.diff);
        EXPECT_EQ(net.sntp.RequestCount() - before, 2) << "the bogus reply was refused, the second host asked";
        EXPECT_EQ(net.daytime.ConnectionCount(), 0);
    }
    // Two hosts in each of two passes.
    EXPECT_EQ(log.Count(LogType::Log, "Connect to 127.0.0.1"), 4);
}

TEST_F(ServerTimeSyncTest, DaytimeFollowsWhenWebDateAndSntpFail) {
    net.sntp.Script({"", true});
    // Has to come before the port is set below, as it points the daytime port at a refused one
    // too. SNTP stays refused, and the new responder becomes the only source that answers.
    net.RefuseSntpAndDaytime();
    engine::test::LoopbackDaytimeResponder daytime;
    KesUtil::ServerTime::ServerTimeSettings::Current().daytimePort = daytime.port();
    // 07:30:10 UTC, 10 s after the device clock.
    daytime.Script({engine::test::LoopbackDaytimeResponder::NistLine(60436, 24, 5, 6, 7, 30, 10)});
    manager->Sync();
    ASSERT_TRUE(SyncTo(ServerTimeState::Available));
    EXPECT_EQ(manager->TimeDiff(), 10);
    EXPECT_EQ(daytime.ConnectionCount(), 1);
}

TEST_F(ServerTimeSyncTest, WhenEverySourceFailsTheChainRunsAgainAfter3Then6Then12Seconds) {
    net.RefuseSntpAndDaytime();
    manager->Sync();
    // Each pass goes from one failure to the start of the next attempt, so the n-th entry into
    // Fail belongs to attempt n.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(SyncTo(ServerTimeState::Fail));
        EXPECT_EQ(manager->TimeDiff(), 0);
        EXPECT_EQ(manager->Now(), engine::Clock::Now());
        // A sync asked for while the retry waits changes nothing.
        manager->Sync();
        // Were the extra Sync obeyed, the state would be Connecting here and the waits measured
        // below would be too short.
        EXPECT_EQ(State(), ServerTimeState::Fail);
        ASSERT_TRUE(SyncTo(ServerTimeState::Connecting));
    }
    EXPECT_EQ(manager->Timeout(), 24) << "the third failure doubled the 12-second time-out";
    for (const auto& [attempt, seconds] : {std::pair{1, 3}, std::pair{2, 6}, std::pair{3, 12}}) {
        // At 60 frames a second the waits are 180, 360 and 720 frames, with 2 frames allowed for
        // the step in which a change is noticed.
        EXPECT_NEAR(FramesBetween(ServerTimeState::Fail, attempt, ServerTimeState::Connecting), seconds * 60, 2)
            << "retry " << attempt;
        EXPECT_EQ(log.Count(LogType::Log, "time sync failed retry " + std::to_string(seconds)), 1);
    }

    // The fourth attempt finds a web page: the time-out is 3 again.
    net.ScriptPages(200, "Mon, 06 May 2024 07:30:05 GMT");
    ASSERT_TRUE(SyncTo(ServerTimeState::Available));
    // A success undoes the doubling, so a later failure would start again from the short wait.
    EXPECT_EQ(manager->Timeout(), 3);
    EXPECT_EQ(manager->TimeDiff(), 5);
}

TEST_F(ServerTimeSyncTest, ANetworkTimeBeyondThe32BitRangeIsRefused) {
    net.RefuseSntpAndDaytime();
    engine::test::LoopbackDaytimeResponder daytime;
    KesUtil::ServerTime::ServerTimeSettings::Current().daytimePort = daytime.port();
    // The year 2047 lies past January 2038, where a signed 32-bit count of seconds since 1970
    // ends. The line itself is well formed, so the refusal concerns its value, and the sync ends
    // as a failure.
    daytime.Script({engine::test::LoopbackDaytimeResponder::NistLine(69000, 47, 5, 6, 7, 30, 10)});
    manager->Sync();
    ASSERT_TRUE(SyncTo(ServerTimeState::Fail));
    EXPECT_EQ(log.Count(LogType::Warning, "is outside the 32-bit time range"), 1);
}

TEST_F(ServerTimeSyncTest, TimestampsCountFromTheirEpochsOnTheLocalWallClock) {
    // 2 January 1970 00:00 at UTC + 9.
    net.clock->Set(DateTime(1970, 1, 1, 15, 0, 0, DateTimeKind::Utc));
    // 15:00 UTC plus 9 hours is midnight on 2 January, one full day of 86400 seconds after the
    // local epoch.
    EXPECT_EQ(manager->TimestampUnix(), 86400);
    // A tick is 100 ns, so dividing by 10'000'000 gives whole seconds, counted here from the start
    // of year 1.
    EXPECT_EQ(manager->Timestamp(), DateTime(1970, 1, 2).Ticks() / 10'000'000);
    net.clock->Set(DateTime(2040, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    // The year 2040 needs more than 31 bits, and the count stops at the maximum instead of
    // wrapping to a negative number.
    EXPECT_EQ(manager->TimestampUnix(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(ServerTimeSyncTest, AReturnFromTheBackgroundResyncsOnlyAnAvailableServiceWithoutAnAd) {
    ShowingAds ads;
    ServerTimeManager::SetAdsShowingState(&ads);
    // A frame is stepped in each state, so the manager sees both the pause and the return.
    auto backgroundAndBack = [&] {
        net.world.engine().SetPaused(true);
        net.world.Step();
        net.world.engine().SetPaused(false);
        net.world.Step();
    };
    backgroundAndBack();
    // The service has not been synced yet, and a return does not start a first sync.
    EXPECT_EQ(State(), ServerTimeState::Ready);

    net.ScriptPages(200, "Mon, 06 May 2024 07:30:02 GMT");
    manager->Sync();
    ASSERT_TRUE(SyncTo(ServerTimeState::Available));
    ads.showing = true;
    backgroundAndBack();
    EXPECT_EQ(State(), ServerTimeState::Available);
    ads.showing = false;
    backgroundAndBack();
    EXPECT_EQ(State(), ServerTimeState::Connecting);
    ASSERT_TRUE(SyncTo(ServerTimeState::Available));
    // One from the explicit Sync and one from the last return; the returns before the first sync
    // and during the ad added none.
    EXPECT_EQ(log.Count(LogType::Log, "Sync ticks"), 2);
    // The manager was given a pointer to the local ads, so it is taken back before ads goes out of
    // scope.
    ServerTimeManager::SetAdsShowingState(nullptr);
}

TEST_F(ServerTimeSyncTest, DestroyingTheManagerDropsThePendingRetry) {
    net.RefuseSntpAndDaytime();
    manager->Sync();
    ASSERT_TRUE(SyncTo(ServerTimeState::Fail));
    engine::Destroy(manager->gameObject());
    // 240 frames are 4 seconds, past the 3 seconds after which the first retry would have run.
    net.world.Step(240);
    EXPECT_EQ(log.Count(LogType::Log, "Sync ticks"), 1);
}

} // namespace Runtime_ServerTime_ServerTimeManagerTest
