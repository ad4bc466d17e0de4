/*
 * Puts a counter that regains points with time under a scripted clock, so that each test chooses
 * how many seconds pass. The fixture writes a point count and a last refill time into a row, hands
 * both variables to the component and steps the world, which makes the component compare the
 * stored time with server time. The tests then read back the count, the stored time, the fill rate
 * and the number of callbacks. Clock, tables and server time are global state, so the fixture
 * installs its clock first and undoes that at the end.
 */
#include "Runtime/TimeRefill/TimeRefillManager.h"

#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/Manager.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/TableContainer.h"
#include "Runtime/ServerTime/ServerTimeManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ScriptedClock.h"

#include <gtest/gtest.h>

namespace Runtime_TimeRefill_TimeRefillManagerTest {

using namespace KesDB;
using engine::DateTime;
using engine::DateTimeKind;
using KesUtil::ServerTime::ServerTimeManager;
using KesUtil::TimeRefill::TimeRefillManager;

namespace {

// The counter's table row: the points and the time of the last refill.
class RefillRow : public Container::RecordContainer {
public:
    // Table and component share these variable objects, so a point the component credits is what
    // the table later saves. The member initialisers run before this body, so both pointers are
    // set when the columns are added.
    RefillRow() {
        AddManagedColumn("count", count);
        AddManagedColumn("last", last);
    }
    std::shared_ptr<Variable::IntVariable> count = std::make_shared<Variable::IntVariable>();
    std::shared_ptr<Variable::IntVariable> last = std::make_shared<Variable::IntVariable>();
};

class TimeRefillManagerTest : public testing::Test {
protected:
    // A zero local offset makes local time equal UTC, so the results do not depend on the
    // machine's time zone.
    TimeRefillManagerTest() {
        engine::Clock::SetSource(clock);
        engine::Clock::SetLocalOffset(engine::TimeSpan());
    }
    // This body runs before the members are destroyed, so the tables and the clock source let go
    // while the row and the clock still exist.
    ~TimeRefillManagerTest() override {
        Manager::ClearTables();
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
    }

    int Now() { return ServerTimeManager::Instance()->TimestampUnix(); }
    void Advance(int seconds) { clock->Advance(engine::TimeSpan::FromSeconds(seconds)); }
    // lastAgo is in seconds before now: 2100 with a refillTime of 600 means that three and a half
    // intervals have passed. The row is filled before Setup, so the component starts from these
    // values. The callback counts into the fixture, which outlives the test body.
    TimeRefillManager* Make(int count, int max, int refillTime, int lastAgo) {
        row->count->SetAsInt(count);
        row->last->SetAsInt(Now() - lastAgo);
        auto* refill = engine::GameObject::Create("Energy")->AddComponent<TimeRefillManager>();
        refill->Setup(row->count, max, refillTime, row->last, [this] { ++refills; });
        return refill;
    }

    std::shared_ptr<engine::ScriptedClock> clock =
        std::make_shared<engine::ScriptedClock>(DateTime(2024, 5, 6, 7, 30, 0, DateTimeKind::Utc));
    test::StoreTestWorld store;
    std::shared_ptr<RefillRow> row = std::make_shared<RefillRow>();
    int refills = 0;
};

} // namespace

TEST_F(TimeRefillManagerTest, WholeIntervalsAreCreditedAndTheRestOfOneIsDropped) {
    // 2100 / 600 = 3.5, so three points are added to 1 and the rate shows the remaining half. The
    // stored time becomes now, not 300 s ago, and the three points together give one callback.
    TimeRefillManager* refill = Make(1, 5, 600, 2100);
    store.world.Step();
    EXPECT_FLOAT_EQ(refill->FillRate->AsFloat(), 0.5f);
    EXPECT_EQ(row->count->AsInt(), 4);
    EXPECT_EQ(row->last->AsInt(), Now());
    EXPECT_EQ(refills, 1);
}

TEST_F(TimeRefillManagerTest, OnePointPerIntervalUpToTheMaximum) {
    TimeRefillManager* refill = Make(2, 5, 600, 0);
    // From 2, three intervals reach the maximum of 5; the last two must change nothing.
    const int expected[] = {3, 4, 5, 5, 5};
    for (int count : expected) {
        Advance(600);
        store.world.Step();
        EXPECT_EQ(row->count->AsInt(), count);
    }
    EXPECT_TRUE(refill->IsMax());
    EXPECT_EQ(refill->FillRate->AsFloat(), 0.0f);
    EXPECT_EQ(refill->LeftRefillTime(), "");
}

TEST_F(TimeRefillManagerTest, ALongAbsenceFillsToTheMaximumOnly) {
    // One hundred intervals are due, but the sum is cut at 5.
    Make(0, 5, 600, 100 * 600);
    store.world.Step();
    EXPECT_EQ(row->count->AsInt(), 5);
    EXPECT_EQ(row->last->AsInt(), Now());
}

TEST_F(TimeRefillManagerTest, TheFillRateIsInThousandthsAndTheCountdownFollowsIt) {
    TimeRefillManager* refill = Make(0, 5, 600, 200);
    store.world.Step();
    // 200 / 600 is kept as 0.333; an unrounded 0.33333 would fail this comparison. The 400 s left
    // read as 6 x 60 + 40.
    EXPECT_FLOAT_EQ(refill->FillRate->AsFloat(), 0.333f);
    EXPECT_EQ(refill->LeftRefillSecond(), 400);
    EXPECT_EQ(refill->LeftRefillTime(), "06:40");
    EXPECT_EQ(row->count->AsInt(), 0);

    // A clock set back before the last refill: a negative fill, nothing credited.
    row->last->SetAsInt(Now() + 300);
    store.world.Step();
    // The last refill lies 300 s ahead, so the elapsed time is -300 and the rate -300 / 600. A
    // negative share makes the wait longer than one whole interval.
    EXPECT_FLOAT_EQ(refill->FillRate->AsFloat(), -0.5f);
    EXPECT_EQ(row->count->AsInt(), 0);
    EXPECT_GT(refill->LeftRefillSecond(), refill->RefillTime);
}

TEST_F(TimeRefillManagerTest, TheCountdownTextShowsHoursFromAnHourOn) {
    // No time has passed and no step is made, so the whole RefillTime is still left and setting it
    // directly picks the countdown. For example 3725 = 1 x 3600 + 2 x 60 + 5.
    TimeRefillManager* refill = Make(0, 5, 0, 0);
    struct Case {
        int secondsLeft;
        const char* text;
    };
    for (const Case& c : {Case{59, "00:59"}, Case{600, "10:00"}, Case{3600, "1:00:00"}, Case{3725, "1:02:05"}}) {
        refill->RefillTime = c.secondsLeft;
        EXPECT_EQ(refill->LeftRefillTime(), c.text) << c.secondsLeft;
    }
}

TEST_F(TimeRefillManagerTest, NothingHappensWhileTheRefillTimeIsZero) {
    // The 5000 s would be worth points under a real interval; with zero there is nothing to divide
    // by, so three steps must leave count, rate and callback alone.
    TimeRefillManager* refill = Make(1, 5, 0, 5000);
    store.world.Step(3);
    EXPECT_EQ(row->count->AsInt(), 1);
    EXPECT_EQ(refill->FillRate->AsFloat(), 0.0f);
    EXPECT_EQ(refills, 0);
    // Nor before Setup.
    engine::GameObject::Create("Idle")->AddComponent<TimeRefillManager>();
    store.world.Step();
}

TEST_F(TimeRefillManagerTest, SpendingFromAFullCounterStartsTheIntervalThen) {
    // While the counter is full, time earns nothing. Lowering it to 4 must restart the interval at
    // once, without a step; otherwise the 1000 s since the last step would already pay the point
    // back.
    TimeRefillManager* refill = Make(5, 5, 600, 5000);
    store.world.Step();
    Advance(1000);
    row->count->SetAsInt(4);
    EXPECT_EQ(row->last->AsInt(), Now());
    EXPECT_EQ(refills, 1);
    // One second short of the interval gives nothing; the 600th second gives the point.
    Advance(599);
    store.world.Step();
    EXPECT_EQ(row->count->AsInt(), 4);
    Advance(1);
    store.world.Step();
    EXPECT_EQ(row->count->AsInt(), 5);
    EXPECT_FALSE(refill->FillRate->AsFloat() != 0.0f);
}

TEST_F(TimeRefillManagerTest, TheCounterInADataStoreTableSurvivesARestart) {
    ASSERT_EQ(store.Start()->Code, 0);
    auto table = std::make_shared<Container::TableContainer<RefillRow>>("refill");
    table->SetStorage(Storage::FileStorage::GetInstance());
    table->Add(row);
    // The row already belongs to the table. One interval takes it from 1 to 2 before the save.
    Make(1, 5, 600, 0);
    Advance(600);
    store.world.Step();
    EXPECT_EQ(row->count->AsInt(), 2);
    table->Save();

    // The app closes for 1300 s and starts again.
    store.Relaunch();
    // With the tables in memory dropped, the values checked below have to come from storage.
    Manager::ClearTables();
    Advance(1300);
    ASSERT_EQ(store.Start()->Code, 0);
    auto reloaded = std::make_shared<Container::TableContainer<RefillRow>>("refill");
    reloaded->SetStorage(Storage::FileStorage::GetInstance());
    reloaded->Load();
    ASSERT_EQ(reloaded->Count(), 1);
    std::shared_ptr<RefillRow> saved = reloaded->Get(0);
    EXPECT_EQ(saved->count->AsInt(), 2);
    auto* refill = engine::GameObject::Create("Energy2")->AddComponent<TimeRefillManager>();
    // No callback is given here, and points are credited all the same.
    refill->Setup(saved->count, 5, 600, saved->last, nullptr);
    store.world.Step();
    EXPECT_EQ(saved->count->AsInt(), 4);
    // 1300 / 600 = 2.1667: two points on top of the saved 2, and the rest is cut to thousandths,
    // not rounded to 0.167.
    EXPECT_FLOAT_EQ(refill->FillRate->AsFloat(), 0.166f);
}

TEST_F(TimeRefillManagerTest, ADestroyedComponentNoLongerHearsTheCounter) {
    TimeRefillManager* refill = Make(5, 5, 600, 0);
    // The component is moved to another counter before it dies, so neither the swap nor the
    // destruction may leave it listening to the row's counter.
    auto other = std::make_shared<Variable::IntVariable>(3);
    refill->SetCurrentCount(other);
    engine::Destroy(refill);
    store.world.Step();
    row->count->SetAsInt(4);
    EXPECT_EQ(refills, 0);
}

} // namespace Runtime_TimeRefill_TimeRefillManagerTest
