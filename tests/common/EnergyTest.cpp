/*
 * Checks how energy recovers with time, is credited, spent and shown, against a cap that follows
 * the user level. The fixture pins time with a scripted clock and a zero local offset, so elapsed
 * seconds turn into exact credits and countdowns. Recover() drives the whole routine through faked
 * replies, while the other tests call the AddEnergy overloads directly. Results are read from the
 * shared player data, the static GameStatic::isMaxEnergy and the recorded requests, so the loops
 * clear net.sent before each row.
 */
#include "PlayerStateFixture.h"

#include "common/BaseSave.h"
#include "common/GameDefine.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptedClock.h"
#include "engine/ui/Text.h"

#include <optional>

namespace common_EnergyTest {

namespace {

using Values = std::vector<RequestValue>;

// Gives Recover() a component to start the coroutine on; it needs no behaviour of its own.
class Host : public engine::Component {};

class EnergyTest : public PlayerStateFixture {
protected:
    // The members are already built when this body runs, so clock can be handed over here. With a
    // zero offset the usage times written by Recover() do not depend on the time zone of the
    // machine.
    EnergyTest() {
        data().userInfo.userLevel = 10; // cap 40
        engine::Clock::SetLocalOffset(engine::TimeSpan());
        engine::Clock::SetSource(clock);
    }
    // The clock source and the offset are static, so without these resets later tests would run on
    // scripted time.
    ~EnergyTest() override {
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
    }

    int Cap() { return GameDefine::MaxEnergy(data().UserLevel()); }

    // Runs the recovery with the server reporting `energy` and a last use `elapsed` seconds ago
    // (none: an empty usage time), answering requests once per frame until the routine ends.
    void Recover(int energy, std::optional<double> elapsed) {
        std::string usage;
        if (elapsed) usage = (now - engine::TimeSpan::FromSeconds(*elapsed)).ToString("yyyy-MM-dd HH:mm:ss");
        // The reply copies energy and usage and writes them only when the request is answered, so
        // the routine has to work from the server's values. Each further Recover() call replaces
        // it.
        net.replies[NetWorkURLType::Get_Energy] = [this, energy, usage] {
            data().goodsinfo.nowEnergy = energy;
            data().goodsinfo.usageTime = usage;
        };
        Host* host = engine::GameObject::Create("TopBar")->AddComponent<Host>();
        const engine::RoutineHandle routine = host->StartCoroutine(data().goodsinfo.EnergyRecovery(
            [this](int seconds) { countdowns.push_back(seconds); }, [this] { ++refreshes; }));
        // The limit of 20 frames turns a routine that never ends into a failed assertion instead
        // of a hang.
        for (int frame = 0; frame < 20 && routine.IsRunning(); ++frame) {
            net.ReplyAll();
            world.Step(1);
        }
        // A failed ASSERT leaves only this helper; the calling test still goes on to its own
        // checks.
        ASSERT_FALSE(routine.IsRunning());
    }

    // Must stay declared before clock, whose initializer reads it: members are built in
    // declaration order.
    const engine::DateTime now{2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc};
    std::shared_ptr<engine::ScriptedClock> clock = std::make_shared<engine::ScriptedClock>(now);
    std::vector<int> countdowns;
    int refreshes = 0;
};

TEST_F(EnergyTest, RecoveryCreditsWholeIntervalsAndCountsDownToTheNextPoint) {
    struct Case {
        std::optional<double> elapsed;
        int countdown;
        int energyAfter;
        std::vector<NetWorkURLType> sent;
    };
    // Endpoints are compared in order: server time first, then the energy, then a credit once at
    // least 300 seconds have gone by.
    const std::vector<NetWorkURLType> fetchOnly{NetWorkURLType::Get_SeverCurrentTime, NetWorkURLType::Get_Energy};
    const std::vector<NetWorkURLType> fetchAndCredit{NetWorkURLType::Get_SeverCurrentTime, NetWorkURLType::Get_Energy,
                                                     NetWorkURLType::POST_UseEnergy};
    // One point takes 300 seconds. After 440 seconds one interval is over with 140 left, so 20
    // becomes 21 and 160 seconds remain; after 1000 seconds three are over with 100 left, giving
    // 23 and 200.
    const std::vector<Case> cases{
        {0.0, 300, 20, fetchOnly},
        {299.0, 1, 20, fetchOnly},
        // The interval that ends now is left to the countdown, which ends at once and credits it.
        {300.0, 0, 20, fetchAndCredit},
        {440.0, 160, 21, fetchAndCredit},
        {1000.0, 200, 23, fetchAndCredit},
        {std::nullopt, 300, 20, fetchOnly},
        // A device clock behind the server's counts as no time away.
        {-500.0, 300, 20, fetchOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed ? std::to_string(*c.elapsed) : "empty");
        net.sent.clear();
        countdowns.clear();
        refreshes = 0;
        Recover(20, c.elapsed);
        // Comparing with a one-element vector also proves that the countdown callback ran exactly
        // once.
        EXPECT_EQ(countdowns, std::vector<int>{c.countdown});
        EXPECT_EQ(data().goodsinfo.nowEnergy, c.energyAfter);
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(net.Endpoints(), c.sent);
        EXPECT_FALSE(GameStatic::isMaxEnergy);
    }
}

TEST_F(EnergyTest, RecoveryNeverCreditsPastTheCap) {
    // 3000 seconds are ten intervals, yet only the one point missing from the cap may be added.
    Recover(Cap() - 1, 3000.0);
    EXPECT_EQ(data().goodsinfo.nowEnergy, Cap());
    EXPECT_TRUE(GameStatic::isMaxEnergy);
    net.sent.clear();
    Recover(Cap() + 5, 3000.0);
    EXPECT_EQ(data().goodsinfo.nowEnergy, Cap() + 5) << "energy above the cap from a reward stays";
}

// Text that is no date must not stop recovery: it gives 0 elapsed seconds and exactly one logged
// error.
TEST_F(EnergyTest, AnUnreadableUsageTimeIsLoggedAndCountsAsNoTimeAway) {
    engine::LogCapture log;
    data().goodsinfo.usageTime = "yesterday";
    EXPECT_EQ(data().goodsinfo.EnergyElapsedSeconds(), 0.0f);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Get_Energy"), 1);
}

// This overload adds a point by itself even with an amount of 0: 38 becomes 39, and 39 becomes 40
// and raises the flag. At or above the cap it changes and sends nothing.
TEST_F(EnergyTest, TimerEndAddsOnePointBelowTheCapAndNothingAtIt) {
    struct Case {
        int energy;
        int after;
        bool isMax;
        std::size_t requests;
    };
    const std::vector<Case> cases{
        {Cap() - 2, Cap() - 1, false, 1},
        {Cap() - 1, Cap(), true, 1},
        {Cap(), Cap(), false, 0}, // untouched: the flag keeps its last value
        {Cap() + 3, Cap() + 3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        net.sent.clear();
        // Set to false for each row, so the last two rows show that the call leaves the flag alone
        // at the cap.
        GameStatic::isMaxEnergy = false;
        data().goodsinfo.nowEnergy = c.energy;
        data().goodsinfo.AddEnergy(true, 0);
        EXPECT_EQ(data().goodsinfo.nowEnergy, c.after);
        EXPECT_EQ(GameStatic::isMaxEnergy, c.isMax);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), c.requests);
        if (c.requests == 1) {
            // The request carries the new total, not the point that was added.
            EXPECT_EQ(sent[0].requestValue, (Values{c.after}));
        }
    }
}

TEST_F(EnergyTest, RecoveryCreditStopsAtTheCap) {
    struct Case {
        int energy;
        int add;
        int after;
        bool isMax;
    };
    // The flag is raised only when the sum passes the cap: 38 + 2 = 40 leaves it false, while 38 +
    // 5 = 43 is cut to 40 and sets it. Starting at 44, the credit is dropped but the surplus
    // stays.
    const std::vector<Case> cases{
        {10, 5, 15, false},
        {Cap() - 2, 2, Cap(), false}, // exactly at the cap still shows the countdown
        {Cap() - 2, 5, Cap(), true},
        {Cap() + 4, 1, Cap() + 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        net.sent.clear();
        data().goodsinfo.nowEnergy = c.energy;
        data().goodsinfo.AddEnergy(c.add);
        EXPECT_EQ(data().goodsinfo.nowEnergy, c.after);
        EXPECT_EQ(GameStatic::isMaxEnergy, c.isMax);
        // One request goes out for every row, even the last, where the energy does not change.
        EXPECT_EQ(Sent().size(), 1u);
    }
}

// Only spending raises the used-energy counter: 5 spent makes it 5, and the gain of 3 leaves it
// there. The counter is also kept in the local save under its own key.
TEST_F(EnergyTest, SpendingCountsTheEnergyUsedAndSavesIt) {
    data().goodsinfo.nowEnergy = 12;
    data().AddEnergy(-5, engine::Vector3());
    EXPECT_EQ(data().goodsinfo.nowEnergy, 7);
    EXPECT_EQ(data().useEnergeCount, 5);
    data().AddEnergy(3, engine::Vector3());
    EXPECT_EQ(data().useEnergeCount, 5);
    EXPECT_EQ(BaseSave::LoadBinary<int>("UseEnergy"), 5);
    EXPECT_TRUE(Sent().empty()) << "the caller pushes the energy";
}

TEST_F(EnergyTest, TheLobbyStepShowsTheCountdownBelowTheCap) {
    engine::GameObject* timer = engine::GameObject::Create("EnergyTime");
    engine::Text* text = timer->AddComponent<engine::Text>();
    data().SetText({{"EnergyTime", text}});
    data().goodsinfo.nowEnergy = Cap() - 1;
    // Here reaching the cap exactly is enough to hide the timer and raise the flag, unlike the
    // recovery credit above. Taking 5 off afterwards must bring both back.
    data().goodsinfo.AddEnergy(false, 1);
    EXPECT_FALSE(timer->activeSelf());
    EXPECT_TRUE(GameStatic::isMaxEnergy);
    data().goodsinfo.AddEnergy(false, -5);
    EXPECT_TRUE(timer->activeSelf());
    EXPECT_FALSE(GameStatic::isMaxEnergy);
}

} // namespace

} // namespace common_EnergyTest
