// What an account holds survives a restart of the server, and no account sees another's state.
#include "TestServer.h"

#include <gtest/gtest.h>

namespace gameserver::test::gameserver_PersistenceTest {
namespace {

using T = NetWorkURLType;

// Every read endpoint of an account, with its values; their replies together are the account's state.
const std::vector<std::pair<NetWorkURLType, std::vector<RequestValue>>>& Reads(int season, int week) {
    // The list is static but filled again on each call, because season and week can differ. The
    // returned reference stays valid, yet the next call overwrites what it refers to, so a caller
    // must finish with one list before asking for another.
    static std::vector<std::pair<NetWorkURLType, std::vector<RequestValue>>> reads;
    reads = {
        {T::Get_UserInformationInquiry, {}},
        {T::Get_Energy, {}},
        {T::Get_Moneys, {}},
        {T::Get_ExpAndTickets, {}},
        {T::Get_ClearTiket_NotUse, {}},
        {T::Get_DungeonTiket, {}},
        {T::POST_BattlePass, {season}},
        {T::POST_BattlePassInfo, {season}},
        {T::Get_MainStageInfo, {}},
        {T::POST_EndlessDungeonInfo, {week}},
        {T::POST_WeeklyDungeonInfo, {week}},
        {T::Post_SeasonDungeonInfo, {season}},
        {T::Get_IPDungeonInfo, {}},
        {T::Get_DestinyDungeonInfo, {}},
        {T::Get_HeroCharacts, {}},
        {T::Get_NormalCharacts, {}},
        {T::Get_Equipments, {}},
        {T::Get_TutorialRead, {}},
        {T::Get_DailyQuest, {2}},
        {T::Get_Achievement, {9}},
        {T::Get_Mail, {}},
        {T::Get_PakageStates, {0}},
        {T::POST_GrowPass, {season}},
        {T::Post_GetGrowPassInfo, {season}},
        {T::Post_GetChapterPass, {season}},
        {T::Post_GetChapterPassInfo, {season}},
    };
    return reads;
}

// Turns the account into one line of text per endpoint, in the fixed order of Reads, so two states
// can be compared as plain vectors. The endpoint's name in front tells which reply differs when a
// comparison fails. Any difference in a reply's JSON counts, not just chosen fields.
std::vector<std::string> State(const TestServer& test, const std::string& token, int season, int week) {
    std::vector<std::string> state;
    for (const auto& [type, values] : Reads(season, week)) {
        const TestServer::Reply reply = test.Call(type, values, token);
        EXPECT_TRUE(reply.Ok()) << NetWorkURLTypeName(type) << ": " << reply.text;
        state.push_back(std::string(NetWorkURLTypeName(type)) + " " + reply.body.Dump());
    }
    return state;
}

// Changes a little of everything an account holds.
void Play(const TestServer& test, const std::string& token, int season, int week) {
    // Both requests start with five values of their own and get ten more from the loop, -1 except
    // for one. The unit's third value is the place of its server row; -1 stands there because this
    // unit has none yet.
    std::vector<RequestValue> hero{4, true, 3, 1, 7};
    std::vector<RequestValue> unit{false, 9, -1, 2, 1};
    for (int i = 0; i < 10; ++i) {
        hero.emplace_back(i == 0 ? 1 : -1);
        unit.emplace_back(i == 3 ? 2 : -1);
    }
    // The order matters for the battle pass: the purchase of paid 2 comes before the push that
    // claims two tiers on it, as a claim on an unbought track is refused. Paid 1 is not bought, so
    // its count stays 0.
    const std::vector<std::pair<NetWorkURLType, std::vector<RequestValue>>> pushes = {
        {T::POST_SetNickName, {std::string("Keeper")}},
        {T::POST_UserLevelAndExpProcess, {500}},
        {T::POST_UseEnergy, {12}},
        {T::POST_UseMoneys, {1234, 56}},
        {T::POST_UnitExpAndTickets, {7, 8, 1, 2, 3, 4}},
        {T::POST_UseCLearTiket_NotUse, {3}},
        {T::POST_UseDungeonTiket, {false, true, false, true, false}},
        {T::POST_UseBattlePass, {season, false, true}},
        {T::POST_UseBattlePassInfo, {season, 30, 30, 0, 2, 30, 2}},
        {T::POST_ClearMainStageInfo, {true}},
        {T::POST_UseEndlessDungeonInfo, {week, 4400}},
        {T::POST_UseWeeklyDungeonInfo, {week, 800, 1, 0, false}},
        {T::POST_UseSeasonDungeonInfo, {season, 900, 1, 1, true}},
        {T::POST_UseIPDungeonInfo, {std::string("ip_2"), 3}},
        {T::POST_UseDestinyDungeonInfo, {std::string("destiny_0"), 1}},
        {T::POST_UseHeroCharacts, hero},
        {T::POST_UseNormalCharacts, unit},
        {T::POST_UseEquipments, {false, 6, -1, 2, 1, 4}},
        {T::POST_TutorialWrite, {3}},
        {T::POST_DailyQuest, {2, 1, 1}},
        {T::POST_Achievement, {9, 12, 1}},
        {T::POST_Mail, {1}},
        {T::POST_PakageStates, {0, std::vector<bool>{true, false, true, false, false, false}}},
    };
    // A failed ASSERT leaves only this function. The calling test is marked as failed but runs on.
    for (const auto& [type, values] : pushes) {
        const TestServer::Reply reply = test.Call(type, values, token);
        ASSERT_TRUE(reply.Ok()) << NetWorkURLTypeName(type) << ": " << reply.text;
    }
}

// Compares everything the read endpoints tell about an account before and after a restart, with
// the same token.
TEST(PersistenceTest, AGuestAccountSurvivesARestartWithEverythingItHolds) {
    TestServer test;
    const std::string token = test.Guest();
    const engine::Json event = test.Call(T::Get_EventData, {}, token).body;
    const int season = event.GetInt("seasonN");
    const int week = event.GetInt("weeklyN");
    Play(test, token, season, week);
    // Taken after Play, so the comparison covers changed values and not just the defaults of a new
    // account, which a server that lost the data might produce again.
    const std::vector<std::string> before = State(test, token, season, week);

    test.Restart();
    // The token was issued before the restart, so accepting it shows that the login was kept as
    // well as the account's data.
    ASSERT_TRUE(test.Call(T::POST_TokenLogin, {token}).Ok());
    EXPECT_EQ(State(test, token, season, week), before);
}

// Checks separation in both directions: one account's changes do not show in another, and one
// account cannot write to another's unit by naming its row.
TEST(PersistenceTest, TwoAccountsNeverSeeEachOthersState) {
    TestServer test;
    const std::string first = test.Guest();
    const std::string second = test.Guest();
    const engine::Json event = test.Call(T::Get_EventData, {}, first).body;
    const int season = event.GetInt("seasonN");
    const int week = event.GetInt("weeklyN");
    // Has to be read before Play runs on the first account; it is the picture the second account
    // must still match afterwards.
    const std::vector<std::string> fresh = State(test, second, season, week);
    Play(test, first, season, week);
    EXPECT_EQ(State(test, second, season, week), fresh) << "the second account is as it was created";
    // The first account must differ by now, otherwise the equality above would say nothing.
    EXPECT_NE(State(test, first, season, week), fresh);

    // A server row of another account's unit is no unit of this one.
    const engine::Json units = test.Call(T::Get_NormalCharacts, {}, first).body;
    // Units are grouped under their number as text, and index is the server row that an update has
    // to name. Play created unit 9, so the row belongs to the first account.
    const int row = units.GetArray("9").At(0).GetInt("index");
    // Same layout as the unit in Play, but with true and a real row in place of false and -1,
    // which asks for a change to that row.
    std::vector<RequestValue> steal{true, 9, row, 5, 5};
    for (int i = 0; i < 10; ++i)
        steal.emplace_back(-1);
    EXPECT_EQ(test.Call(T::POST_UseNormalCharacts, steal, second).statusCode, 403);
    // The status alone is not enough: the first account's units must be unchanged too, not having
    // taken the 5 and 5 of the refused push.
    EXPECT_EQ(test.Call(T::Get_NormalCharacts, {}, first).body.Dump(), units.Dump());
}

} // namespace
} // namespace gameserver::test::gameserver_PersistenceTest
