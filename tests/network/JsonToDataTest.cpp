/*
 * Feeds JSON reply bodies to the JsonToData singleton and checks what changes in UserData,
 * GlobalData, NetWorkManager and the secure store. Two of the tests are tables: a Case pairs a
 * request type and a body with a check, and a loop applies the body and then runs the check. The
 * other tests prepare some state first, to show what a reply replaces, empties or leaves alone.
 * The data lives in shared singletons, so the fixture clears three of them before each test, while
 * the cases of one table build on each other and their order counts. The clock is scripted because
 * the dungeon entries are compared with today's date.
 */
#include "network/JsonToData.h"

#include "common/GlobalData.h"
#include "common/UserData.h"
#include "engine/core/Clock.h"
#include "engine/core/ScriptedClock.h"
#include "engine/io/SecureStore.h"
#include "network/JsonToDataError.h"
#include "network/NetWorkManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace network_JsonToDataTest {

namespace {

using Values = std::vector<RequestValue>;

// Each test gets a fresh fixture object, so whatever one test writes to the three cleared
// singletons does not reach the next. The helpers are static, which lets the captureless lambdas
// in the case tables call them without a fixture pointer.
class JsonToDataTest : public ::testing::Test {
protected:
    // The members are initialized before this body runs, so clock already points to the scripted
    // clock when it is handed over, and world already exists when the singletons are cleared.
    JsonToDataTest() {
        UserData::Instance().Clear();
        GlobalData::Instance().Clear();
        NetWorkManager::Instance().Clear();
        // With a zero offset the local date equals the UTC date of the scripted clock, so "today"
        // is 2026-03-01 whatever time zone the machine is in.
        engine::Clock::SetLocalOffset(engine::TimeSpan());
        engine::Clock::SetSource(clock);
    }
    // The source and the offset are static state of Clock and would outlive the fixture. This body
    // runs before the members are destroyed, so the scripted clock still exists while it is being
    // detached.
    ~JsonToDataTest() override {
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
    }

    static UserData& data() { return UserData::Instance(); }
    static GlobalData& global() { return GlobalData::Instance(); }

    // Applies a reply body given as JSON text.
    static void Apply(NetWorkURLType type, const std::string& body, const Values& values = {}) {
        // Parsing is checked apart from the conversion. ASSERT_TRUE leaves just this function, not
        // the calling test, so after malformed text the caller goes on with nothing applied.
        const engine::Result<engine::Json> parsed = engine::Json::Parse(body);
        ASSERT_TRUE(parsed) << parsed.Error();
        // Exceptions from the conversion are not caught here. They pass to the caller, which the
        // table of failing replies relies on.
        JsonToData::Instance().SetNetWorkJsonToData(type, parsed.Value(), values);
    }

    // 2026-03-01 12:00 local (the local offset is fixed at 0).
    std::shared_ptr<engine::ScriptedClock> clock =
        std::make_shared<engine::ScriptedClock>(engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    engine::test::TestWorld world;
};

// One row of a table test. The check is stored as a function because it has to read the singletons
// after the body has been applied, not while the table is being built.
struct Case {
    std::string name;
    NetWorkURLType type;
    std::string body;
    // Request values that go along with the reply. The max index cases need them, since their
    // replies do not say which kind the number belongs to.
    Values values;
    std::function<void()> check;
};

// Builds one unit record with ten slot keys, where slot0 is 1 and slot1 to slot9 are -1.
// UnitEntry(40, 2, 1) starts {"index":40,"lv":2,"rank":1,"slot0":1,"slot1":-1 and goes on to
// slot9.
std::string UnitEntry(int index, int level, int rank) {
    std::string entry = R"({"index":)" + std::to_string(index) + R"(,"lv":)" + std::to_string(level) + R"(,"rank":)" +
                        std::to_string(rank);
    for (int i = 0; i < 10; ++i)
        entry += ",\"slot" + std::to_string(i) + "\":" + std::to_string(i == 0 ? 1 : -1);
    return entry + "}";
}

// Builds one hero record, nested under "heroData", hence the two closing braces at the end. Rank
// 2, 33 pieces and isHave true are fixed, so a hero that still reads as not owned after a reply
// was not written. Here slot1 is the one that differs, with 0 against -1 elsewhere.
std::string HeroEntry(int heroN, int level) {
    std::string entry = R"({"heroData":{"heroN":)" + std::to_string(heroN) + R"(,"isHave":true,"lv":)" +
                        std::to_string(level) + R"(,"rank":2,"hPiece":33)";
    for (int i = 0; i < 10; ++i)
        entry += ",\"slot" + std::to_string(i) + "\":" + std::to_string(i == 1 ? 0 : -1);
    return entry + "}}";
}

// Nothing is cleared between the cases, so a later one sees what earlier ones wrote. Cases that
// hit the same field send different values, as with the season number going 3, 4, 5, so a value
// left over from before cannot pass for a new one.
TEST_F(JsonToDataTest, EachFamilyWritesTheFieldsOfItsReply) {
    using T = NetWorkURLType;
    NetWorkManager& manager = NetWorkManager::Instance();
    const std::vector<Case> cases{
        {"server time",
         T::Get_SeverCurrentTime,
         R"({"utcTime":"2026-03-01 12:00:00"})",
         {},
         [&] { EXPECT_EQ(manager.serverCurrentTime, "2026-03-01 12:00:00"); }},
        {"status", T::Get_SeverStatus, R"({"serverStatus":2})", {}, [&] { EXPECT_EQ(manager.severStatus, 2); }},
        {"version",
         T::Get_GameVersion,
         R"({"platform":"Android","version":"1.4.0"})",
         {},
         [&] {
             EXPECT_EQ(manager.gamePlatform, "Android");
             EXPECT_EQ(manager.gameVersion, "1.4.0");
         }},
        {"token login",
         T::POST_TokenLogin,
         R"({"token":"t1","loginInfo":{"userID":"u1","loginType":"guest","lastLoginDate":"2026-02-28"}})",
         {},
         [] {
             EXPECT_EQ(data().token, "t1");
             EXPECT_EQ(data().userInfo.userID, "u1");
             EXPECT_EQ(data().userInfo.loginType, "guest");
             EXPECT_EQ(data().userInfo.lastLoginData, "2026-02-28");
             // A token login keeps the token in memory and does not store it. This must run before
             // the guest login case, which does put "Token" into the store.
             EXPECT_FALSE(engine::SecureStore::Has("Token"));
         }},
        {"guest login",
         T::POST_GuestLogin,
         R"({"token":"t2","loginInfo":{"userID":"u2","loginType":"guest","lastLoginDate":"2026-03-01"}})",
         {},
         [] {
             EXPECT_EQ(data().token, "t2");
             // Unlike the token login, a guest login writes the new token to the secure store as
             // well as to memory.
             EXPECT_EQ(engine::SecureStore::Get("Token"), "t2");
             EXPECT_EQ(data().userInfo.userID, "u2");
         }},
        {"nickname",
         T::POST_SetNickName,
         R"({"nickName":"Mira"})",
         {},
         [] { EXPECT_EQ(data().userInfo.nickName, "Mira"); }},
        {"user information",
         T::Get_UserInformationInquiry,
         R"({"nickName":"Kai","level":7,"exp":40})",
         {},
         [] {
             EXPECT_EQ(data().userInfo.nickName, "Kai");
             EXPECT_EQ(data().userInfo.userLevel, 7);
             EXPECT_EQ(data().userInfo.levelExperience, 40);
         }},
        {"experience",
         T::POST_UserLevelAndExpProcess,
         R"({"level":8,"exp":3})",
         {},
         [] {
             EXPECT_EQ(data().userInfo.userLevel, 8);
             EXPECT_EQ(data().userInfo.levelExperience, 3);
         }},
        {"energy",
         T::POST_UseEnergy,
         R"({"nowEnergy":25,"maxEnergy":40,"usageTime":"2026-03-01 11:00:00"})",
         {},
         [] {
             EXPECT_EQ(data().goodsinfo.nowEnergy, 25);
             EXPECT_EQ(data().goodsinfo.severMaxEnergy, 40);
             EXPECT_EQ(data().goodsinfo.usageTime, "2026-03-01 11:00:00");
         }},
        {"money",
         T::Get_Moneys,
         R"({"gold":1200,"vel":35})",
         {},
         [] {
             EXPECT_EQ(data().goodsinfo.gold, 1200);
             EXPECT_EQ(data().goodsinfo.vel, 35);
         }},
        {"scrolls and tickets",
         T::POST_UnitExpAndTickets,
         R"({"hScroll":12,"nScroll":34,"gTicket0":1,"gTicket1":2,"gTicket2":3,"gTicket3":4})",
         {},
         [] {
             const Goodsinfo& goods = data().goodsinfo;
             // The array order is the reverse of the reply's: nScroll (34) lands at index 0 and
             // hScroll (12) at index 1. The tickets keep their numbering, gTicket0 at index 0 up
             // to gTicket3 at index 3.
             EXPECT_EQ(goods.experienceScroll, (std::array<int, 2>{34, 12}));
             EXPECT_EQ(goods.tiket, (std::array<int, 4>{1, 2, 3, 4}));
             // The same counts must also reach the material items, or the two views of the goods
             // would disagree. Row 0 holds the scrolls in the order of experienceScroll, and row 1
             // the tickets, so [1][3] is gTicket3 with 4.
             auto& materials = data().ownItemList[ItemType::Material];
             EXPECT_EQ(materials[0][0]->count, 34);
             EXPECT_EQ(materials[0][1]->count, 12);
             EXPECT_EQ(materials[1][3]->count, 4);
         }},
        {"clear tickets",
         T::Get_ClearTiket_NotUse,
         R"({"cTicket":6})",
         {},
         [] { EXPECT_EQ(data().goodsinfo.clearTictket, 6); }},
        {"season and week",
         T::Get_EventData,
         R"({"seasonN":3,"seasonDay":12,"weeklyN":40,"weeklyDay":2})",
         {},
         [] {
             // Index 0 takes the season pair of the reply and index 1 the weekly pair. The battle
             // pass cases that follow overwrite the season number at index 0.
             EXPECT_EQ(data().seasonData[0].seasonNumber, 3);
             EXPECT_EQ(data().seasonData[0].seasonDay, 12);
             EXPECT_EQ(data().seasonData[1].seasonNumber, 40);
             EXPECT_EQ(data().seasonData[1].seasonDay, 2);
         }},
        {"battle pass",
         T::POST_BattlePass,
         R"({"seasonN":4,"isBattlePass0":true,"isBattlePass1":false})",
         {},
         [] {
             EXPECT_EQ(data().seasonData[0].seasonNumber, 4);
             EXPECT_EQ(data().userInfo.isBattlePass, (std::array<bool, 2>{true, false}));
         }},
        {"battle pass info",
         T::POST_UseBattlePassInfo,
         R"({"seasonN":5,"battlePassExpFree":10,"rewardCountFree":1,"battlePassExp0":20,"rewardCount0":2,)"
         R"("battlePassExp1":30,"rewardCount1":3})",
         {},
         [] {
             EXPECT_EQ(data().seasonData[0].seasonNumber, 5);
             // The reply's numbering is shifted by one against the pass types: the "Free" keys go
             // to Battle0, the keys ending in 0 to Battle1 and those ending in 1 to Battle2. So
             // battlePassExp0 with 20 is found under Battle1.
             EXPECT_EQ(data().passList[PassType::Battle0].currentPassScore, 10);
             EXPECT_EQ(data().passList[PassType::Battle0].currentRewardCount, 1);
             EXPECT_EQ(data().passList[PassType::Battle1].currentPassScore, 20);
             EXPECT_EQ(data().passList[PassType::Battle2].currentRewardCount, 3);
         }},
        {"main stage",
         T::Get_MainStageInfo,
         R"({"nowStage":17})",
         {},
         [] {
             EXPECT_EQ(data().userInfo.campaignStage, 17);
             EXPECT_EQ(data().choiceStage, 17) << "a choice still at 0 follows the furthest stage";
         }},
        {"endless",
         T::POST_UseEndlessDungeonInfo,
         R"({"weeklyN":9,"score":5000})",
         {},
         [] {
             // The three dungeon families share one array with fixed places: season at 0, weekly
             // at 1 and endless at 2.
             EXPECT_EQ(data().dungeonDatas[2].seasonAndweeklyNumber, 9);
             EXPECT_EQ(data().dungeonDatas[2].score, 5000);
         }},
        {"weekly",
         T::POST_WeeklyDungeonInfo,
         R"({"weeklyN":9,"score":70,"rewardCount":2,"rewardCount2":1,"weeklyPass":true})",
         {},
         [] {
             const DungeonData& weekly = data().dungeonDatas[1];
             EXPECT_EQ(weekly.seasonAndweeklyNumber, 9);
             EXPECT_EQ(weekly.score, 70);
             EXPECT_EQ(weekly.rewardCount, 2);
             EXPECT_EQ(weekly.rewardCount2, 1);
             EXPECT_TRUE(data().userInfo.isWeeklyPass);
         }},
        {"season",
         T::Post_SeasonDungeonInfo,
         R"({"seasonN":3,"score":90,"rewardCount":4,"rewardCount2":0,"seasonPass":false})",
         {},
         [] {
             EXPECT_EQ(data().dungeonDatas[0].seasonAndweeklyNumber, 3);
             EXPECT_EQ(data().dungeonDatas[0].rewardCount, 4);
             EXPECT_FALSE(data().userInfo.isSeasonPass);
         }},
        {"IP dungeons",
         T::Get_IPDungeonInfo,
         R"({"ipDungeons":{"ip_0":3,"ip_2":5,"ip_9":1}})",
         {},
         [] {
             EXPECT_EQ(data().ipDungeon["ip_0"], 3);
             // The reply has no "ip_1", and its count reads 0.
             EXPECT_EQ(data().ipDungeon["ip_1"], 0);
             EXPECT_EQ(data().ipDungeon["ip_2"], 5);
             // A key the game data does not know is dropped rather than added. The lookup uses
             // contains because indexing a standard map would itself create the entry.
             EXPECT_FALSE(data().ipDungeon.contains("ip_9"));
         }},
        {"destiny dungeons",
         T::POST_UseDestinyDungeonInfo,
         R"({"destinyDungeons":{"destiny_3":8}})",
         {},
         [] { EXPECT_EQ(data().destinyDungeon["destiny_3"], 8); }},
        {"unit max index",
         T::Get_UnitMaxIndex,
         R"({"maxIndex":88})",
         {std::string("7")},
         [] {
             // The request value "7" is text and is turned into the array index, while the reply
             // supplies the 88. The second check shows that units and equipment keep separate
             // arrays.
             EXPECT_EQ(data().unitLastIndexs[7], 88);
             EXPECT_EQ(data().equipmentLastIndexs[7], 0);
         }},
        {"equipment max index",
         T::Get_EquipmentMaxIndex,
         R"({"maxIndex":12})",
         {std::string("14")},
         [] { EXPECT_EQ(data().equipmentLastIndexs[14], 12); }},
        {"tutorials",
         T::Get_TutorialRead,
         R"({"tutorialIndex":[0,4,49]})",
         {},
         [] {
             EXPECT_TRUE(data().tutorialIsClear[0]);
             EXPECT_TRUE(data().tutorialIsClear[4]);
             // 49 is the highest index accepted; 50 raises in the table of failing replies.
             EXPECT_TRUE(data().tutorialIsClear[49]);
             EXPECT_FALSE(data().tutorialIsClear[1]);
         }},
        {"daily quest",
         T::Get_DailyQuest,
         R"({"questIndex":3,"nowProgress":1,"progressState":2})",
         {},
         [] {
             const QuestData& quest = data().questList[QuestType::Daily][3];
             EXPECT_EQ(quest.currentClearValue, 1);
             // isClear takes the number from progressState, here 2, so it cannot be treated as a
             // plain true or false.
             EXPECT_EQ(quest.isClear, 2);
         }},
        {"achievement",
         T::POST_Achievement,
         R"({"achieveIndex":13,"accumProgress":40,"challengeStage":2})",
         {},
         [] {
             const QuestData& quest = data().questList[QuestType::AchieveMent][13];
             EXPECT_EQ(quest.currentClearValue, 40);
             EXPECT_EQ(quest.questLevel, 2);
         }},
        {"draw",
         T::Get_DrawItem,
         R"({"index":2,"type":4,"subType":7,"count":1,"drawType":0})",
         {},
         [] {
             // The size check protects the [0] accesses below. A failure returns from this lambda
             // alone, so the remaining cases still run.
             ASSERT_EQ(global().Rewards().size(), 1u);
             EXPECT_EQ(global().Rewards()[0].first, 2);
             EXPECT_EQ(global().Rewards()[0].second.rewardType, static_cast<RewardType>(4));
             EXPECT_EQ(global().Rewards()[0].second.rewardKind, 7);
         }},
        {"mail",
         T::Get_Mail,
         R"({"mailList":[{"mailId":5,"subject":"Hi","contents":"Gift","reward":"0,0,100","sendDate":"2026-03-01"}]})",
         {},
         [] {
             ASSERT_EQ(data().letterInfoList.size(), 1u);
             EXPECT_EQ(data().letterInfoList[0].mailId, 5);
             EXPECT_EQ(data().letterInfoList[0].titleInfo, "Hi");
             // The reward text is read as type, kind and count, so "0,0,100" gives a count of 100.
             EXPECT_EQ(data().letterInfoList[0].rewardInfo.rewardCount, 100);
         }},
        {"offline reward",
         T::Get_OfflineReward,
         R"({"rewardCount":3,"rewardTimer":"02:10:00","rewardList":[{"itemInfo":"0,0,500"},{"itemInfo":"1, 1 ,2"}]})",
         {},
         [] {
             EXPECT_EQ(global().offlineRewardCount, 3);
             EXPECT_EQ(global().offTime, "02:10:00");
             EXPECT_EQ(global().offReward[0].rewardCount, 500);
             // The second item is sent as "1, 1 ,2", which shows that spaces around the commas are
             // accepted.
             EXPECT_EQ(global().offReward[1].rewardType, static_cast<RewardType>(1));
             EXPECT_EQ(global().offReward[1].rewardKind, 1);
         }},
        {"quick reward",
         T::Get_OfflineFastRward,
         R"({"rewardList":[{"itemInfo":"2,3,4"}]})",
         {},
         [] { EXPECT_EQ(global().quickOffReward[0].rewardKind, 3); }},
        {"season bonus",
         T::Get_SeasonBonus,
         R"({"bonusList":[{"index":0,"unitIndex":4,"bonusMultiple":1.5},{"index":1,"unitIndex":2,"bonusMultiple":"2"}]})",
         {},
         [] {
             EXPECT_EQ(global().bonusUnits[0].unitIndex, 4);
             EXPECT_FLOAT_EQ(global().bonusUnits[0].bonusMultiple, 1.5f);
             // The multiple may arrive as a number (1.5) or as numeric text ("2"). Text that is
             // not a number, such as "x2", raises.
             EXPECT_FLOAT_EQ(global().bonusUnits[1].bonusMultiple, 2.0f);
             EXPECT_FALSE(global().bonusUnits[1].isUse);
         }},
        {"package states",
         T::Get_PakageStates,
         R"({"pakageStates":[false,true,true]})",
         {},
         [] {
             // The reply brings three states for six places. The places it does not reach are
             // still false from the clearing in the fixture.
             EXPECT_EQ(data().userInfo.pakageStates, (std::array<bool, 6>{false, true, true, false, false, false}));
         }},
        {"grow pass info",
         T::Post_GetGrowPassInfo,
         R"({"seasonN":6,"growPassExpFree0":1,"rewardCountFree0":2,"growPassExp1_0":3,"rewardCount1_0":4,)"
         R"("growPassExp2_0":5,"rewardCount2_0":6})",
         {},
         [] {
             EXPECT_EQ(data().seasonNumber, 6);
             // Here the free track goes to Level0, the keys with 1_0 to Level1 and those with 2_0
             // to Level2, so the track number equals the level number. The chapter pass follows
             // the same pattern with Stage0 to Stage2.
             EXPECT_EQ(data().passList[PassType::Level0].currentPassScore, 1);
             EXPECT_EQ(data().passList[PassType::Level1].currentRewardCount, 4);
             EXPECT_EQ(data().passList[PassType::Level2].currentPassScore, 5);
         }},
        {"chapter pass info",
         T::Post_SetChapterPassInfo,
         R"({"seasonN":2,"chapterPassExpFree0":7,"rewardCountFree0":8,"chapterPassExp1_0":9,"rewardCount1_0":10,)"
         R"("chapterPassExp2_0":11,"rewardCount2_0":12})",
         {},
         [] {
             EXPECT_EQ(data().passList[PassType::Stage0].currentPassScore, 7);
             EXPECT_EQ(data().passList[PassType::Stage2].currentRewardCount, 12);
         }},
    };
    for (const Case& c : cases) {
        // Adds the case name to any failure raised in this iteration, since all cases share the
        // same lines below.
        SCOPED_TRACE(c.name);
        Apply(c.type, c.body, c.values);
        c.check();
    }
}

// A false in the reply must not take back a pass that is already marked as bought; true is the one
// value that changes a flag.
TEST_F(JsonToDataTest, BoughtPassFlagsOnlyEverTurnOn) {
    std::string grow = R"({"seasonN":1)";
    std::string chapter = R"({"seasonN":1)";
    for (int track = 1; track <= 2; ++track) {
        // The grow reply has 2 tracks of 5 flags and the chapter reply 2 tracks of 4. One flag is
        // true in each: isGrowPass2_3 and isChapterPass1_1.
        for (int i = 0; i < 5; ++i)
            grow += ",\"isGrowPass" + std::to_string(track) + "_" + std::to_string(i) +
                    "\":" + (track == 2 && i == 3 ? "true" : "false");
        for (int i = 0; i < 4; ++i)
            chapter += ",\"isChapterPass" + std::to_string(track) + "_" + std::to_string(i) +
                       "\":" + (track == 1 && i == 1 ? "true" : "false");
    }
    // Set before the reply, which sends isGrowPass1_0 as false. The flag has to be true afterwards
    // all the same.
    data().userInfo.isLevelPass[0] = true;
    Apply(NetWorkURLType::POST_GrowPass, grow + "}");
    Apply(NetWorkURLType::Post_GetChapterPass, chapter + "}");
    // The two tracks lie one after the other, at (track - 1) * 5 + i. isGrowPass2_3 is therefore
    // index 8, and index 0 is the flag set beforehand. For the chapter pass the step is 4, so
    // isChapterPass1_1 is index 1.
    EXPECT_EQ(data().userInfo.isLevelPass,
              (std::array<bool, 10>{true, false, false, false, false, false, false, false, true, false}));
    EXPECT_EQ(data().seasonNumber, 1);
    EXPECT_EQ(data().seasonData[0].seasonNumber, 0) << "the pass season lands apart from the event season";
    EXPECT_EQ(data().userInfo.isStagePass,
              (std::array<bool, 8>{false, true, false, false, false, false, false, false}));
}

TEST_F(JsonToDataTest, DungeonEntriesOfAnotherDayAreReset) {
    // useTime is both sent and expected back, while useCount is just the expected result. The
    // count that is sent is worked out in the loop that builds the body.
    struct Ticket {
        std::string useTime;
        int useCount;
    };
    // Today (2026-03-01), yesterday, empty, and a date of another year.
    const Ticket tickets[] = {{"2026-03-01", 2}, {"2026-02-28", 0}, {"", 4}, {"2025-03-01", 0}, {"2026-03-01", 1}};
    std::string body = "{";
    // The counts sent are 2, 3, 4, 5 and 1, and the expected ones are 2, 0, 4, 0 and 1. Today's
    // entries and the one without a date keep their count; the two from other days drop to 0. The
    // entry from 2025 has today's month and day, so the year has to take part in the comparison.
    for (int i = 0; i < 5; ++i)
        body += std::string(i ? "," : "") + "\"dungeonTicket" + std::to_string(i) + R"(":{"useCount":)" +
                std::to_string(i == 4 ? 1 : i + 2) + R"(,"useTime":")" + tickets[i].useTime + "\"}";
    Apply(NetWorkURLType::Get_DungeonTiket, body + "}");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(data().goodsinfo.dungeonEntryScroll[static_cast<std::size_t>(i)].useCount, tickets[i].useCount) << i;
        // A reset touches the count alone: the old date stays as it was sent.
        EXPECT_EQ(data().goodsinfo.dungeonEntryScroll[static_cast<std::size_t>(i)].useTime, tickets[i].useTime) << i;
    }
}

TEST_F(JsonToDataTest, HeroesUnitsAndEquipmentReplaceTheirRecords) {
    // A stage other than 0 counts as chosen by the player, so the clear reply with stage 9 must
    // not move it. With 0 it would follow the reply.
    data().choiceStage = 4;
    Apply(NetWorkURLType::POST_ClearMainStageInfo, R"({"nowStage":9})");
    EXPECT_EQ(data().choiceStage, 4) << "a chosen stage stays";

    // The third entry is past the last hero: it ends the list, the fourth is not read.
    Apply(NetWorkURLType::Get_HeroCharacts, R"({"heros":[)" + HeroEntry(3, 5) + "," + HeroEntry(0, 2) + "," +
                                                HeroEntry(12, 9) + "," + HeroEntry(1, 9) + "]}");
    // The record is found by heroN and not by its position in the reply: hero 3 came first and
    // hero 0 second.
    const Unit& hero = *data().heroList[3];
    EXPECT_TRUE(hero.isOwn);
    EXPECT_EQ(hero.level, 5);
    EXPECT_EQ(hero.tier, 2);
    EXPECT_EQ(hero.piece, 33);
    EXPECT_EQ(hero.slotIndexs->at(1), 0);
    // The piece count is also kept as a material item, in row 2 at the hero's number, and has to
    // match hero.piece.
    EXPECT_EQ(data().ownItemList[ItemType::Material][2][3]->count, 33);
    EXPECT_EQ(data().heroList[0]->level, 2);
    // Hero 1 was the fourth entry, with isHave true. It is still not owned because hero number 12
    // ended the list before it, without an error.
    EXPECT_FALSE(data().heroList[1]->isOwn);

    // Kinds 5 and 3 each hold one copy before the reply. The reply names kind 3 alone, which
    // separates replacing a list from leaving it untouched.
    auto& units = data().ownItemList[ItemType::Unit];
    units[5].push_back(std::make_shared<Item>(5, 1, 0, 1, 0, CommonStatusInfo::NoSlots));
    units[3].push_back(std::make_shared<Item>(3, 1, 0, 1, 0, CommonStatusInfo::NoSlots));
    Apply(NetWorkURLType::Get_NormalCharacts, R"({"3":[)" + UnitEntry(40, 2, 1) + "," + UnitEntry(41, 6, 0) + "]}");
    // Two copies, not three: the list of the kind is replaced, and the copy held before is gone.
    ASSERT_EQ(units[3].size(), 2u);
    EXPECT_EQ(units[3][1]->severTableIndex, 41);
    EXPECT_EQ(units[3][1]->level, 6);
    // listIndex is the position within the list, here 1, whereas severTableIndex is the "index"
    // value of the reply, here 41.
    EXPECT_EQ(units[3][1]->listIndex, 1);
    EXPECT_EQ(units[3][0]->slotIndexs->at(0), 1);
    EXPECT_EQ(units[5].size(), 1u) << "a kind the reply leaves out keeps its copies";
    // A kind sent with an empty array is emptied, in contrast to a kind that is left out.
    Apply(NetWorkURLType::Get_NormalCharacts, R"({"3":[]})");
    EXPECT_TRUE(units[3].empty());

    Apply(NetWorkURLType::Get_Equipments,
          R"({"1":[{"index":7,"lv":2,"rank":1,"heroN":-1}],"5":[{"index":8,"lv":3,"rank":0,"heroN":4}]})");
    const auto& pieces = data().ownItemList[ItemType::Equipment];
    ASSERT_EQ(pieces.at(1).size(), 1u);
    EXPECT_EQ(pieces.at(1)[0]->itemKind, 0) << "armour";
    EXPECT_EQ(pieces.at(5)[0]->itemKind, 1) << "a weapon";
    // The "heroN" of a piece ends up in useState, so the weapon of hero 4 reads 4.
    EXPECT_EQ(pieces.at(5)[0]->useState, 4);
    EXPECT_EQ(pieces.at(5)[0]->itemType, ItemType::Equipment);

    // Replies that only count as success change nothing.
    Apply(NetWorkURLType::POST_UseHeroCharacts, R"({"heroN":7,"lv":99})");
    EXPECT_EQ(data().heroList[7]->level, 1);
}

// The ranking families write to the same shared rows, though each names its score differently:
// seasonScore, endressScore or weeklyScore. The season reply fills three top rows first, so that
// the shorter replies after it leave something to recognize.
TEST_F(JsonToDataTest, RankingRowsPastTheReplyKeepTheirEntries) {
    using T = NetWorkURLType;
    Apply(T::Get_GetSeasonRank,
          R"({"topRank":[{"nickName":"a","rank":1,"seasonScore":90},{"nickName":"b","rank":2,"seasonScore":80},)"
          R"({"nickName":"c","rank":3,"seasonScore":70}],"myRank":[{"nickName":"me","rank":40,"seasonScore":5}]})");
    Apply(T::Get_EndleesRank,
          R"({"topRank":[{"nickName":"x","rank":1,"endressScore":9},{"nickName":"y","rank":2,"endressScore":8}],)"
          R"("myRank":[]})");
    EXPECT_EQ(global().userTop3Scores[0].nickName, "x");
    EXPECT_EQ(global().userTop3Scores[1].score, 8);
    // The second reply has two top rows, so the third still holds "c" from the season reply. Its
    // empty "myRank" likewise leaves the 5 in the next check.
    EXPECT_EQ(global().userTop3Scores[2].nickName, "c");
    EXPECT_EQ(global().user5RangeScroes[0].score, 5);
    Apply(T::Get_GetWeeklyRank, R"({"topRank":[{"nickName":"w","rank":1,"weeklyScore":3}],"myRank":[]})");
    EXPECT_EQ(global().userTop3Scores[0].score, 3);
}

// The offline screen lists and grants only the items that arrived: the slots past the reply's list
// read as empty (count -1), whatever they held and whatever "rewardCount" says.
TEST_F(JsonToDataTest, OfflineRewardSlotsPastTheReplyAreEmptied) {
    // The slots are filled first, so a -1 later on proves that the reply emptied them and not that
    // they were never written.
    for (RewardInfo& slot : global().offReward)
        slot.SetReward(RewardType::Money, 0, 10);
    for (RewardInfo& slot : global().quickOffReward)
        slot.SetReward(RewardType::Money, 1, 10);
    Apply(NetWorkURLType::Get_OfflineReward,
          R"({"rewardCount":5,"rewardTimer":"3:00","rewardList":[{"itemInfo":"1,0,2"},{"itemInfo":"2,1,1"}]})");
    Apply(NetWorkURLType::Get_OfflineFastRward, R"({"rewardList":[{"itemInfo":"0,0,700"}]})");
    // "rewardCount" is stored as sent, 5, although just two items arrived. It does not decide how
    // many slots are filled.
    EXPECT_EQ(global().offlineRewardCount, 5);
    EXPECT_EQ(global().offReward[1].rewardCount, 1);
    for (std::size_t i = 2; i < global().offReward.size(); ++i)
        EXPECT_EQ(global().offReward[i].rewardCount, -1) << i;
    EXPECT_EQ(global().quickOffReward[0].rewardCount, 700);
    EXPECT_EQ(global().quickOffReward[1].rewardCount, -1);
    EXPECT_EQ(global().quickOffReward[2].rewardCount, -1);
}

TEST_F(JsonToDataTest, AnEmptyMailboxEmptiesTheLetters) {
    // One letter is held beforehand. An empty list has to replace it, not be taken as nothing to
    // do.
    data().letterInfoList.emplace_back();
    Apply(NetWorkURLType::Get_Mail, R"({"mailList":[]})");
    EXPECT_TRUE(data().letterInfoList.empty());
}

// A value that does not fit where it goes raises the conversion's error; what was written before it
// stays, nothing after it is written.
TEST_F(JsonToDataTest, OutOfRangeIndexesAndCountsRaiseAndKeepTheFieldsBefore) {
    using T = NetWorkURLType;
    // Four top rows with scores 1 to 4 for three places. The fourth one raises, leaving score 3 in
    // the last place.
    std::string fourTop = R"({"topRank":[)";
    for (int i = 0; i < 4; ++i)
        fourTop += std::string(i ? "," : "") + R"({"nickName":"n)" + std::to_string(i) +
                   R"(","rank":1,"endressScore":)" + std::to_string(i + 1) + "}";
    fourTop += R"(],"myRank":[{"nickName":"me","rank":1,"endressScore":1}]})";
    // Nine rewards with counts 1 to 9 for eight slots, so slot 7 ends with 8 and the ninth raises.
    std::string nineRewards = R"({"rewardCount":1,"rewardTimer":"","rewardList":[)";
    for (int i = 0; i < 9; ++i)
        nineRewards += std::string(i ? "," : "") + R"({"itemInfo":"0,0,)" + std::to_string(i + 1) + "\"}";
    nineRewards += "]}";
    // Kinds 2, 4 and 6 are sent, with a broken second entry in kind 4. This puts complete data
    // before the failure and valid data after it.
    std::string units = R"({"2":[)" + UnitEntry(1, 1, 0) + R"(],"4":[)" + UnitEntry(2, 1, 0) +
                        R"(,{"index":3,"lv":"x"}],"6":[)" + UnitEntry(3, 1, 0) + "]}";
    const std::vector<Case> cases{
        {"hero number below 0",
         T::Get_HeroCharacts,
         R"({"heros":[)" + HeroEntry(2, 6) + "," + HeroEntry(-1, 6) + "]}",
         {},
         [] { EXPECT_EQ(data().heroList[2]->level, 6); }},
        {"fourth top rank",
         T::Get_EndleesRank,
         fourTop,
         {},
         [] {
             EXPECT_EQ(global().userTop3Scores[2].score, 3);
             // The top rows are written before the player's own rows, so the failure in the former
             // leaves the latter at -1.
             EXPECT_EQ(global().user5RangeScroes[0].score, -1) << "the rows after the failure are not written";
         }},
        {"ninth offline reward",
         T::Get_OfflineReward,
         nineRewards,
         {},
         [] {
             // The count is written before the list is read, so it stays even though the list
             // fails.
             EXPECT_EQ(global().offlineRewardCount, 1);
             EXPECT_EQ(global().offReward[7].rewardCount, 8);
         }},
        {"fourth quick reward",
         T::Get_OfflineFastRward,
         R"({"rewardList":[{"itemInfo":"0,0,1"},{"itemInfo":"0,0,2"},{"itemInfo":"0,0,3"},{"itemInfo":"0,0,4"}]})",
         {},
         [] { EXPECT_EQ(global().quickOffReward[2].rewardCount, 3); }},
        {"fourth bonus unit",
         T::Get_WeeklyBonus,
         R"({"bonusList":[{"index":0,"unitIndex":1,"bonusMultiple":2},{"index":1,"unitIndex":2,"bonusMultiple":2},)"
         R"({"index":2,"unitIndex":3,"bonusMultiple":2},{"index":3,"unitIndex":4,"bonusMultiple":2}]})",
         {},
         [] { EXPECT_EQ(global().bonusUnits[2].unitIndex, 3); }},
        {"seventh package",
         T::Get_PakageStates,
         R"({"pakageStates":[true,true,true,true,true,true,true]})",
         {},
         [] { EXPECT_TRUE(data().userInfo.pakageStates[5]); }},
        {"tutorial 50",
         T::Get_TutorialRead,
         R"({"tutorialIndex":[3,50,4]})",
         {},
         [] {
             // The indexes are handled in the order of the reply, 3, 50, 4. So 3 is marked, 50
             // raises, and 4 is not reached although it would be valid.
             EXPECT_TRUE(data().tutorialIsClear[3]);
             EXPECT_FALSE(data().tutorialIsClear[4]);
         }},
        {"daily quest 10", T::POST_DailyQuest, R"({"questIndex":10,"nowProgress":1,"progressState":1})", {}, [] {}},
        {"achievement -1",
         T::Get_Achievement,
         R"({"achieveIndex":-1,"accumProgress":1,"challengeStage":1})",
         {},
         [] {}},
        {"kind 15", T::Get_UnitMaxIndex, R"({"maxIndex":3})", {std::string("15")}, [] {}},
        {"kind not a number", T::Get_EquipmentMaxIndex, R"({"maxIndex":3})", {std::string("seven")}, [] {}},
        {"two-part reward", T::Get_OfflineFastRward, R"({"rewardList":[{"itemInfo":"0,1"}]})", {}, [] {}},
        {"bad multiple",
         T::Get_SeasonBonus,
         R"({"bonusList":[{"index":0,"unitIndex":1,"bonusMultiple":"x2"}]})",
         {},
         [] {}},
        {"a unit entry of the wrong kind",
         T::Get_NormalCharacts,
         units,
         {},
         [] {
             EXPECT_EQ(data().ownItemList[ItemType::Unit][2].size(), 1u);
             EXPECT_EQ(data().ownItemList[ItemType::Unit][4].size(), 1u) << "the entries before stay";
             EXPECT_TRUE(data().ownItemList[ItemType::Unit][6].empty());
         }},
        {"no use time",
         T::POST_UseDungeonTiket,
         R"({"dungeonTicket0":{"useCount":4,"useTime":"2026-03-01"},"dungeonTicket1":{"useCount":5}})",
         {},
         [] {
             EXPECT_EQ(data().goodsinfo.dungeonEntryScroll[0].useCount, 4);
             // The count is written before the use time is read. Entry 1 therefore already holds 5
             // when its missing "useTime" raises, and entry 2 keeps 0.
             EXPECT_EQ(data().goodsinfo.dungeonEntryScroll[1].useCount, 5);
             EXPECT_EQ(data().goodsinfo.dungeonEntryScroll[2].useCount, 0);
         }},
        {"a body that is no object", T::Get_Moneys, "[1,2]", {}, [] { EXPECT_EQ(data().goodsinfo.gold, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Any exception derived from std::exception is accepted, as the cases fail in different
        // kinds of conversion. The macro does not end the test on a failure, so the check on the
        // kept fields runs either way.
        EXPECT_THROW(Apply(c.type, c.body, c.values), std::exception);
        c.check();
    }
}

TEST_F(JsonToDataTest, ALoginReplyWithoutATokenKeepsTheOneHeldAndStored) {
    // The token is placed in the store and in memory, because a guest login normally writes both
    // and either could be overwritten with an empty value.
    engine::SecureStore::Set("Token", "kept");
    data().token = "kept";
    Apply(NetWorkURLType::POST_GuestLogin,
          R"({"loginInfo":{"userID":"u3","loginType":"guest","lastLoginDate":"2026-03-01"}})");
    EXPECT_EQ(data().token, "kept");
    EXPECT_EQ(engine::SecureStore::Get("Token"), "kept");
    // The login information is still applied, so a missing token does not stop the rest of the
    // reply from being used.
    EXPECT_EQ(data().userInfo.userID, "u3");
}

} // namespace

} // namespace network_JsonToDataTest
