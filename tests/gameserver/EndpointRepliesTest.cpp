// Every endpoint, called as the game's server client calls it (the endpoint table's path and
// method, the client's body builder), answers 200 with each reply key the client's reply
// conversion reads, in the kind it reads it.
#include "TestServer.h"

#include "network/NetWorkEndpoints.h"

#include <gtest/gtest.h>

#include <functional>

namespace gameserver::test::gameserver_EndpointRepliesTest {
namespace {

using T = NetWorkURLType;
using K = engine::JsonKind;

// A key the reply must contain and the JSON kind its value must have. The value itself is not
// compared.
struct Key {
    const char* name;
    K kind;
};

// Values that depend on the account and the calendar, filled before the calls.
struct Calendar {
    int season = 0;
    int week = 0;
};

// One call and what its reply must look like. An empty key list still requires status 200 and a
// JSON object.
struct Case {
    NetWorkURLType type;
    // A function and not a plain list, because some requests need the season or week, which are
    // known only after the server has been asked.
    std::function<std::vector<RequestValue>(const Calendar&)> values;
    std::vector<Key> keys;
};

// Stands in the table for requests that carry no values.
std::vector<RequestValue> None(const Calendar&) {
    return {};
}

// Turns each number into its own request value, so a case can list plain integers.
std::vector<RequestValue> Ints(std::initializer_list<std::int32_t> ints) {
    return std::vector<RequestValue>(ints.begin(), ints.end());
}

// Adds ten values of -1 behind the given ones, as the unit pushes need. It takes the list by value
// and so extends its own copy: five values become fifteen.
std::vector<RequestValue> Slots(std::vector<RequestValue> values) {
    for (int i = 0; i < 10; ++i)
        values.emplace_back(-1);
    return values;
}

// Sends the cases in table order with one guest token, so each call sees the state the earlier
// ones left. Every type that passes is ticked off, and at the end a type without a tick fails the
// test, which keeps the table complete when endpoints are added.
TEST(EndpointRepliesTest, EveryEndpointAnswersTheKeysTheClientReads) {
    TestServer test;
    // Some of the lambdas in the table capture this token by reference, and all the calls below
    // are made with it.
    const std::string token = test.Guest();
    const TestServer::Reply event = test.Call(T::Get_EventData, {}, token);
    ASSERT_TRUE(event.Ok());
    // Filled by position, so the order must match the fields of Calendar: season first, then week.
    const Calendar now{event.body.GetInt("seasonN"), event.body.GetInt("weeklyN")};
    // Eleven false flags from which the pass requests copy as many as they need: ten for the grow
    // pass and eight for the chapter pass.
    const std::vector<RequestValue> noFlags(11, false);

    // The order matters: a push stands before a read that asks for the same entry, and the calls
    // that use up the account's data come last. The lambdas that capture by reference use locals
    // declared above, which outlive the table.
    const std::vector<Case> cases = {
        {T::Get_SeverCurrentTime, None, {{"utcTime", K::String}}},
        {T::Get_SeverStatus, None, {{"serverStatus", K::Int32}}},
        {T::Get_GameVersion,
         [](const Calendar&) { return std::vector<RequestValue>{std::string("Android")}; },
         {{"platform", K::String}, {"version", K::String}}},
        {T::POST_TokenLogin,
         [&](const Calendar&) { return std::vector<RequestValue>{token}; },
         {{"token", K::String}, {"loginInfo", K::Object}}},
        {T::POST_GuestLogin, None, {{"token", K::String}, {"loginInfo", K::Object}}},
        {T::POST_FederationLogin,
         [](const Calendar&) {
             // The token in this reply is only checked for its kind and then dropped. The calls
             // that follow go on with the guest's token.
             return std::vector<RequestValue>{std::string("google"), std::string("credential-a")};
         },
         {{"token", K::String}, {"loginInfo", K::Object}}},
        {T::POST_ChangeLoginType,
         [](const Calendar&) {
             // Uses another provider and credential than the federation login above, so the two
             // calls do not share an identity.
             return std::vector<RequestValue>{std::string("apple"), std::string("credential-b")};
         },
         {{"token", K::String}, {"loginInfo", K::Object}}},
        {T::POST_SetNickName,
         [](const Calendar&) { return std::vector<RequestValue>{std::string("Ranger")}; },
         {{"nickName", K::String}}},
        {T::Get_UserInformationInquiry, None, {{"nickName", K::String}, {"level", K::Int32}, {"exp", K::Int32}}},
        {T::POST_UserLevelAndExpProcess,
         [](const Calendar&) { return Ints({100}); },
         {{"level", K::Int32}, {"exp", K::Int32}}},
        {T::Get_Energy, None, {{"nowEnergy", K::Int32}, {"maxEnergy", K::Int32}, {"usageTime", K::String}}},
        {T::POST_UseEnergy,
         [](const Calendar&) { return Ints({26}); },
         {{"nowEnergy", K::Int32}, {"maxEnergy", K::Int32}, {"usageTime", K::String}}},
        {T::Get_Moneys, None, {{"gold", K::Int32}, {"vel", K::Int32}}},
        {T::POST_UseMoneys,
         [](const Calendar&) {
             // These are new balances and not amounts to subtract: gold stands at 9000 after this
             // call.
             return Ints({9000, 400});
         },
         {{"gold", K::Int32}, {"vel", K::Int32}}},
        {T::Get_ExpAndTickets,
         None,
         {{"hScroll", K::Int32},
          {"nScroll", K::Int32},
          {"gTicket0", K::Int32},
          {"gTicket1", K::Int32},
          {"gTicket2", K::Int32},
          {"gTicket3", K::Int32}}},
        {T::POST_UnitExpAndTickets,
         [](const Calendar&) {
             // Six values, as many as the keys the matching read above lists. The reply check
             // takes a sample of them.
             return Ints({90, 80, 0, 10, 9, 0});
         },
         {{"hScroll", K::Int32}, {"nScroll", K::Int32}, {"gTicket0", K::Int32}, {"gTicket3", K::Int32}}},
        {T::Get_ClearTiket_NotUse, None, {{"cTicket", K::Int32}}},
        {T::POST_UseCLearTiket_NotUse, [](const Calendar&) { return Ints({2}); }, {{"cTicket", K::Int32}}},
        {T::Get_DungeonTiket, None, {{"dungeonTicket0", K::Object}, {"dungeonTicket4", K::Object}}},
        {T::POST_UseDungeonTiket,
         [](const Calendar&) {
             // Five flags for the tickets numbered 0 to 4, of which the reply check looks at the
             // first and the last.
             return std::vector<RequestValue>{true, false, false, false, false};
         },
         {{"dungeonTicket0", K::Object}, {"dungeonTicket4", K::Object}}},
        {T::Get_EventData,
         None,
         {{"seasonN", K::Int32}, {"seasonDay", K::Int32}, {"weeklyN", K::Int32}, {"weeklyDay", K::Int32}}},
        {T::POST_BattlePass,
         [](const Calendar& c) { return Ints({c.season}); },
         {{"seasonN", K::Int32}, {"isBattlePass0", K::Bool}, {"isBattlePass1", K::Bool}}},
        {T::POST_UseBattlePass,
         [](const Calendar& c) {
             // The two flags stand in the order of the reply keys, so this sets the first pass and
             // leaves the second one unset.
             return std::vector<RequestValue>{c.season, true, false};
         },
         {{"seasonN", K::Int32}, {"isBattlePass0", K::Bool}, {"isBattlePass1", K::Bool}}},
        {T::POST_BattlePassInfo,
         [](const Calendar& c) { return Ints({c.season}); },
         {{"seasonN", K::Int32},
          {"battlePassExpFree", K::Int32},
          {"rewardCountFree", K::Int32},
          {"battlePassExp0", K::Int32},
          {"rewardCount0", K::Int32},
          {"battlePassExp1", K::Int32},
          {"rewardCount1", K::Int32}}},
        {T::POST_UseBattlePassInfo,
         [](const Calendar& c) {
             // The season and six numbers, as many as the keys the read above lists besides the
             // season.
             return Ints({c.season, 20, 20, 1, 0, 20, 1});
         },
         {{"seasonN", K::Int32}, {"battlePassExpFree", K::Int32}, {"rewardCount1", K::Int32}}},
        {T::Get_MainStageInfo, None, {{"nowStage", K::Int32}}},
        {T::POST_ClearMainStageInfo,
         [](const Calendar&) { return std::vector<RequestValue>{true}; },
         {{"nowStage", K::Int32}}},
        {T::POST_EndlessDungeonInfo,
         [](const Calendar& c) { return Ints({c.week}); },
         {{"weeklyN", K::Int32}, {"score", K::Int32}}},
        {T::POST_UseEndlessDungeonInfo,
         [](const Calendar& c) {
             // The week comes first and the score second. The week must be the current one,
             // because a push for a past week is refused.
             return Ints({c.week, 1200});
         },
         {{"weeklyN", K::Int32}, {"score", K::Int32}}},
        {T::POST_WeeklyDungeonInfo,
         [](const Calendar& c) { return Ints({c.week}); },
         {{"weeklyN", K::Int32},
          {"score", K::Int32},
          {"rewardCount", K::Int32},
          {"rewardCount2", K::Int32},
          {"weeklyPass", K::Bool}}},
        {T::POST_UseWeeklyDungeonInfo,
         [](const Calendar& c) {
             // Week, score, claimed free rows, claimed pass rows and the pass flag. Without the
             // pass the fourth value has to stay 0 for the push to be accepted.
             return std::vector<RequestValue>{c.week, 500, 0, 0, false};
         },
         {{"weeklyN", K::Int32}, {"score", K::Int32}, {"weeklyPass", K::Bool}}},
        {T::Post_SeasonDungeonInfo,
         [](const Calendar& c) { return Ints({c.season}); },
         {{"seasonN", K::Int32},
          {"score", K::Int32},
          {"rewardCount", K::Int32},
          {"rewardCount2", K::Int32},
          {"seasonPass", K::Bool}}},
        {T::POST_UseSeasonDungeonInfo,
         [](const Calendar& c) {
             // Same order as the weekly push, with the season in place of the week. Here the pass
             // is taken without claiming any rows.
             return std::vector<RequestValue>{c.season, 700, 0, 0, true};
         },
         {{"seasonN", K::Int32}, {"score", K::Int32}, {"seasonPass", K::Bool}}},
        {T::Get_IPDungeonInfo, None, {{"ipDungeons", K::Object}}},
        {T::POST_UseIPDungeonInfo,
         [](const Calendar&) {
             // The key has to be one of the stories the server knows, and the stage may not lie
             // below the one already reached.
             return std::vector<RequestValue>{std::string("ip_1"), 1};
         },
         {{"ipDungeons", K::Object}}},
        {T::Get_DestinyDungeonInfo, None, {{"destinyDungeons", K::Object}}},
        {T::POST_UseDestinyDungeonInfo,
         [](const Calendar&) {
             // Same shape as the story push above: a key and the stage reached.
             return std::vector<RequestValue>{std::string("destiny_2"), 1};
         },
         {{"destinyDungeons", K::Object}}},
        {T::Get_HeroCharacts, None, {{"heros", K::Array}}},
        {T::POST_UseHeroCharacts,
         [](const Calendar&) {
             // Five leading values and the ten added ones make the fifteen of a hero push. The
             // empty key list means that only the status and an object are checked.
             return Slots({3, true, 1, 0, 4});
         },
         {}},
        {T::Get_NormalCharacts, None, {{"0", K::Array}, {"14", K::Array}}},
        {T::POST_UseNormalCharacts,
         [](const Calendar&) {
             // The second value is the kind of unit, here 5, and the padding brings the push to
             // the same fifteen values as for a hero.
             return Slots({false, 5, -1, 1, 1});
         },
         {}},
        {T::Get_Equipments, None, {{"0", K::Array}, {"14", K::Array}}},
        {T::POST_UseEquipments, [](const Calendar&) { return std::vector<RequestValue>{false, 4, -1, 1, 0, -1}; }, {}},
        {T::POST_UseUnitMerge,
         [](const Calendar&) {
             // Merges nothing, since the list is empty, and must still be answered with 200. The
             // element type is written out because bare braces would not say that a list of
             // integers is meant.
             return std::vector<RequestValue>{0, std::vector<std::int32_t>{}};
         },
         {}},
        {T::POST_UseEquipmentMerge,
         [](const Calendar&) {
             // The same empty merge for equipment, so the call needs no particular items on the
             // account.
             return std::vector<RequestValue>{0, std::vector<std::int32_t>{}};
         },
         {}},
        {T::Get_UnitMaxIndex,
         [](const Calendar&) { return std::vector<RequestValue>{std::string("5")}; },
         {{"maxIndex", K::Int32}}},
        {T::Get_EquipmentMaxIndex,
         [](const Calendar&) { return std::vector<RequestValue>{std::string("4")}; },
         {{"maxIndex", K::Int32}}},
        {T::POST_GetXMLData,
         [](const Calendar&) { return std::vector<RequestValue>{std::string("Tiket")}; },
         {{"xmlData", K::String}}},
        {T::POST_TutorialWrite, [](const Calendar&) { return Ints({0}); }, {}},
        {T::Get_TutorialRead, None, {{"tutorialIndex", K::Array}}},
        {T::POST_DailyQuest,
         [](const Calendar&) {
             // The first number is the quest index. The read that follows asks for index 1 too and
             // so finds the entry written here.
             return Ints({1, 1, 1});
         },
         {{"questIndex", K::Int32}, {"nowProgress", K::Int32}, {"progressState", K::Int32}}},
        {T::Get_DailyQuest,
         [](const Calendar&) { return Ints({1}); },
         {{"questIndex", K::Int32}, {"nowProgress", K::Int32}, {"progressState", K::Int32}}},
        {T::POST_Achievement,
         [](const Calendar&) {
             // Again the index comes first, and the following read uses the same 1.
             return Ints({1, 3, 0});
         },
         {{"achieveIndex", K::Int32}, {"accumProgress", K::Int32}, {"challengeStage", K::Int32}}},
        {T::Get_Achievement,
         [](const Calendar&) { return Ints({1}); },
         {{"achieveIndex", K::Int32}, {"accumProgress", K::Int32}, {"challengeStage", K::Int32}}},
        {T::Get_EndleesRank, None, {{"topRank", K::Array}, {"myRank", K::Array}}},
        {T::Get_DrawItem,
         [](const Calendar&) { return Ints({2}); },
         {{"index", K::Int32}, {"type", K::Int32}, {"subType", K::Int32}, {"count", K::Int32}, {"drawType", K::Int32}}},
        {T::Get_Mail, None, {{"mailList", K::Array}}},
        {T::Get_OfflineReward, None, {{"rewardCount", K::Int32}, {"rewardTimer", K::String}, {"rewardList", K::Array}}},
        {T::Get_SeasonBonus, None, {{"bonusList", K::Array}}},
        {T::Get_WeeklyBonus, None, {{"bonusList", K::Array}}},
        {T::Get_OfflineFastRward, None, {{"rewardList", K::Array}}},
        {T::POST_OfflineFastRwardTake, None, {}},
        {T::Get_PakageStates, [](const Calendar&) { return Ints({1}); }, {{"pakageStates", K::Array}}},
        {T::POST_PakageStates,
         [](const Calendar&) {
             // One index followed by a single list of six flags. The list is one request value,
             // not six separate ones, so its type is written out.
             return std::vector<RequestValue>{1, std::vector<bool>{false, true, false, false, false, false}};
         },
         {}},
        {T::POST_GrowPass,
         [](const Calendar& c) { return Ints({c.season}); },
         {{"seasonN", K::Int32}, {"isGrowPass1_0", K::Bool}, {"isGrowPass2_4", K::Bool}}},
        {T::Post_GrowPass,
         [&](const Calendar& c) {
             // The season is followed by ten flags, one value fewer than noFlags holds. The ten
             // fit the names from isGrowPass1_0 to isGrowPass2_4: two passes with five parts each.
             std::vector<RequestValue> values{c.season};
             values.insert(values.end(), noFlags.begin(), noFlags.end() - 1);
             return values;
         },
         {{"seasonN", K::Int32}, {"isGrowPass1_0", K::Bool}, {"isGrowPass2_4", K::Bool}}},
        {T::Post_GetGrowPassInfo,
         [](const Calendar& c) { return Ints({c.season}); },
         {{"seasonN", K::Int32},
          {"growPassExpFree0", K::Int32},
          {"rewardCountFree0", K::Int32},
          {"growPassExp1_0", K::Int32},
          {"rewardCount1_0", K::Int32},
          {"growPassExp2_0", K::Int32},
          {"rewardCount2_0", K::Int32}}},
        {T::Post_SetGrowPassInfo,
         [](const Calendar& c) {
             // Grows the list from the season alone to 31 values, the new ones all being the
             // integer 0. Five parts with three tracks, each with experience and a reward count,
             // give 5 * 3 * 2 = 30 numbers after the season.
             std::vector<RequestValue> values{c.season};
             values.resize(31, 0);
             return values;
         },
         {{"seasonN", K::Int32}, {"growPassExpFree0", K::Int32}, {"rewardCount2_0", K::Int32}}},
        {T::Post_GetChapterPass,
         [](const Calendar& c) { return Ints({c.season}); },
         {{"seasonN", K::Int32}, {"isChapterPass1_0", K::Bool}, {"isChapterPass2_3", K::Bool}}},
        {T::Post_SetChapterPass,
         [&](const Calendar& c) {
             // The chapter pass has four parts where the grow pass has five, so 2 * 4 = 8 flags
             // follow the season.
             std::vector<RequestValue> values{c.season};
             values.insert(values.end(), noFlags.begin(), noFlags.begin() + 8);
             return values;
         },
         {{"seasonN", K::Int32}, {"isChapterPass1_0", K::Bool}, {"isChapterPass2_3", K::Bool}}},
        {T::Post_GetChapterPassInfo,
         [](const Calendar& c) { return Ints({c.season}); },
         {{"seasonN", K::Int32},
          {"chapterPassExpFree0", K::Int32},
          {"rewardCountFree0", K::Int32},
          {"chapterPassExp1_0", K::Int32},
          {"rewardCount1_0", K::Int32},
          {"chapterPassExp2_0", K::Int32},
          {"rewardCount2_0", K::Int32}}},
        {T::Post_SetChapterPassInfo,
         [](const Calendar& c) {
             // The same layout with four parts: 4 * 3 * 2 = 24 zeros and the season make 25
             // values.
             std::vector<RequestValue> values{c.season};
             values.resize(25, 0);
             return values;
         },
         {{"seasonN", K::Int32}, {"chapterPassExpFree0", K::Int32}, {"rewardCount2_0", K::Int32}}},
        {T::Get_GetSeasonRank, None, {{"topRank", K::Array}, {"myRank", K::Array}}},
        {T::Get_GetWeeklyRank, None, {{"topRank", K::Array}, {"myRank", K::Array}}},
        // Last: these end what the others need (the welcome letter, the account itself).
        {T::POST_Mail, [](const Calendar&) { return Ints({1}); }, {}},
        {T::POST_AccountDeletion, [](const Calendar&) { return std::vector<RequestValue>{true}; }, {}},
    };

    // One entry for each enum value before End, indexed by the value itself.
    std::vector<bool> covered(static_cast<std::size_t>(NetWorkURLType::End), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NetWorkURLTypeName(c.type)));
        const TestServer::Reply reply = test.Call(c.type, c.values(now), token);
        // A failed call ends the whole test, since the cases after it may depend on the state it
        // should have left.
        ASSERT_TRUE(reply.Ok()) << reply.text;
        ASSERT_TRUE(reply.body.IsObject()) << reply.text;
        for (const Key& key : c.keys) {
            // Tells a missing key apart from one of the wrong kind. The assertion has to come
            // before the kind check, because reading an empty optional is undefined.
            const std::optional<engine::Json> value = reply.body.Get(key.name);
            ASSERT_TRUE(value) << key.name << " is missing in " << reply.text;
            EXPECT_EQ(value->Kind(), key.kind) << key.name << " in " << reply.text;
        }
        // Reached only when the call succeeded and no key was missing. Several cases of one type
        // would tick the same entry.
        covered[static_cast<std::size_t>(c.type)] = true;
    }
    // The offline claim needs collected time; it is the one endpoint left for its own test.
    covered[static_cast<std::size_t>(T::POST_OfflineReward)] = true;
    // A type added to the enum without a case is reported here by its name, which is looked up
    // with the same index.
    for (std::size_t i = 0; i < covered.size(); ++i)
        EXPECT_TRUE(covered[i]) << NetWorkURLTypeNames[i] << " has no case";
}

} // namespace
} // namespace gameserver::test::gameserver_EndpointRepliesTest
