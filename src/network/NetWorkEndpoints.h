/*
 * Describes each server request as constant data, so that adding or changing an endpoint is an
 * edit to one row and not new code. The table is built at compile time, FindNetWorkEndpoint picks
 * a row by using the enum value as its index, and the body builder then follows the row's shape
 * and keys to turn positional values into JSON. That lookup does not search, so it depends on the
 * rows standing in enum order, which the assertion at the end enforces for each build. A row is
 * also a contract with the code that fills the packet: moving a key's position changes which value
 * is sent under its name.
 */
#pragma once

#include "network/NetWorkEndpoint.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The game server's 77 endpoints, one row per NetWorkURLType value in value order. Paths sit under
// the configured base URL; endpoints 0 to 5 (server time, status, version and the logins) go
// without the "authorization" header, all others carry the login token in it.
// clang-format off
inline constexpr std::array<NetWorkEndpoint, static_cast<std::size_t>(NetWorkURLType::End)> NetWorkEndpoints = [] {
    using enum RequestValueKind;
    using enum NetWorkBodyShape;
    using T = NetWorkURLType;
    using M = HTTPMethods;
    // Positions in a row count request values, not keys, so a run must start where the previous
    // one ends. In "/user/setGrowPassInfo" the season takes value 0 and six runs of 5 start at 1,
    // 6, 11, 16, 21 and 26, which makes 31 values and uses all seven key entries a row can hold.
    // ItemRecord rows start at position 2 because the builder takes values 0 and 1 itself, and
    // "index" must stay their first key because the builder drops the first entry for a new
    // record. Synthesis rows list no keys: their layout is fixed in the builder.
    return std::array<NetWorkEndpoint, static_cast<std::size_t>(NetWorkURLType::End)>{{
        {T::Get_SeverCurrentTime, "/GetServerTime", M::GET, false, Flat, {}, {}},
        {T::Get_SeverStatus, "/game/getServerStatus", M::GET, false, Flat, {}, {}},
        {T::Get_GameVersion, "/game/getGameVersion", M::GET, false, Flat, {}, {{{"platform", String, 0}}}},
        {T::POST_TokenLogin, "/game/tokenLogin", M::POST, false, Flat, {}, {{{"token", String, 0}}}},
        {T::POST_GuestLogin, "/game/guestLogin", M::POST, false, Flat, {}, {}},
        {T::POST_FederationLogin, "/game/federationLogin", M::POST, false, Flat, {},
         {{{"loginType", String, 0}, {"token", String, 1}}}},
        {T::POST_ChangeLoginType, "/game/changeLoginType", M::POST, true, Flat, {},
         {{{"loginType", String, 0}, {"token", String, 1}}}},
        {T::POST_SetNickName, "/user/setNickName", M::POST, true, Flat, {}, {{{"nickName", String, 0}}}},
        {T::POST_AccountDeletion, "/user/accountDeletion", M::POST, true, Flat, {}, {{{"isDelete", Bool, 0}}}},
        {T::Get_UserInformationInquiry, "/user/userInfo", M::GET, true, Flat, {}, {}},
        {T::POST_UserLevelAndExpProcess, "/user/userAddExp", M::POST, true, Flat, {}, {{{"addExp", Int, 0}}}},
        {T::Get_Energy, "/user/getEnergy", M::GET, true, Flat, {}, {}},
        {T::POST_UseEnergy, "/user/setEnergy", M::POST, true, Flat, {}, {{{"rEnergy", Int, 0}}}},
        {T::Get_Moneys, "/user/getMoney", M::GET, true, Flat, {}, {}},
        {T::POST_UseMoneys, "/user/setMoney", M::POST, true, Flat, {}, {{{"gold", Int, 0}, {"vel", Int, 1}}}},
        {T::Get_ExpAndTickets, "/user/getEgTicket", M::GET, true, Flat, {}, {}},
        {T::POST_UnitExpAndTickets, "/user/setEgTicket", M::POST, true, Flat, {},
         {{{"nScroll", Int, 0}, {"hScroll", Int, 1}, {"gTicket", Int, 2, 4}}}},
        {T::Get_ClearTiket_NotUse, "/user/getClearTicket", M::GET, true, Flat, {}, {}},
        {T::POST_UseCLearTiket_NotUse, "/user/setClearTicket", M::POST, true, Flat, {}, {{{"cTicket", Int, 0}}}},
        {T::Get_DungeonTiket, "/user/getDungeonTicket", M::GET, true, Flat, {}, {}},
        {T::POST_UseDungeonTiket, "/user/setDungeonTicket", M::POST, true, Flat, {}, {{{"dungeonTicket", Bool, 0, 5}}}},
        {T::Get_EventData, "/user/getEventDate", M::GET, true, Flat, {}, {}},
        {T::POST_BattlePass, "/user/getIsBattlePass", M::POST, true, Flat, {}, {{{"seasonN", Int, 0}}}},
        {T::POST_UseBattlePass, "/user/setBattlePass", M::POST, true, Flat, {},
         {{{"seasonN", Int, 0}, {"buyBattlePass0", Bool, 1}, {"buyBattlePass1", Bool, 2}}}},
        {T::POST_BattlePassInfo, "/user/getBattlePassInfo", M::POST, true, Flat, {}, {{{"seasonN", Int, 0}}}},
        {T::POST_UseBattlePassInfo, "/user/setBattlePassInfo", M::POST, true, Flat, {},
         {{{"seasonN", Int, 0}, {"battlePassExp0", Int, 1}, {"battlePassExp1", Int, 2}, {"rewardCount0", Int, 3},
           {"rewardCount1", Int, 4}, {"battlePassExpFree", Int, 5}, {"rewardCountFree", Int, 6}}}},
        {T::Get_MainStageInfo, "/user/getMainStageInfo", M::GET, true, Flat, {}, {}},
        {T::POST_ClearMainStageInfo, "/user/setMainStageInfo", M::POST, true, Flat, {}, {{{"isClear", Bool, 0}}}},
        {T::POST_EndlessDungeonInfo, "/user/getEndlessDungeonInfo", M::POST, true, Flat, {}, {{{"weeklyN", Int, 0}}}},
        {T::POST_UseEndlessDungeonInfo, "/user/setEndlessDungeonInfo", M::POST, true, Flat, {},
         {{{"weeklyN", Int, 0}, {"score", Int, 1}}}},
        {T::POST_WeeklyDungeonInfo, "/user/getWeeklyDungeonInfo", M::POST, true, Flat, {}, {{{"weeklyN", Int, 0}}}},
        {T::POST_UseWeeklyDungeonInfo, "/user/setWeeklyDungeonInfo", M::POST, true, Flat, {},
         {{{"weeklyN", Int, 0}, {"score", Int, 1}, {"rewardCount", Int, 2}, {"rewardCount2", Int, 3},
           {"weeklyPass", Bool, 4}}}},
        {T::Post_SeasonDungeonInfo, "/user/getSeasonDungeonInfo", M::POST, true, Flat, {}, {{{"seasonN", Int, 0}}}},
        {T::POST_UseSeasonDungeonInfo, "/user/setSeasonDungeonInfo", M::POST, true, Flat, {},
         {{{"seasonN", Int, 0}, {"score", Int, 1}, {"rewardCount", Int, 2}, {"rewardCount2", Int, 3},
           {"seasonPass", Bool, 4}}}},
        {T::Get_IPDungeonInfo, "/user/getIpDungeonInfo", M::GET, true, Flat, {}, {}},
        {T::POST_UseIPDungeonInfo, "/user/setIpDungeonInfo", M::POST, true, Flat, {},
         {{{"dungeonKey", String, 0}, {"stageN", Int, 1}}}},
        {T::Get_DestinyDungeonInfo, "/user/getDestinyDungeonInfo", M::GET, true, Flat, {}, {}},
        {T::POST_UseDestinyDungeonInfo, "/user/setDestinyDungeonInfo", M::POST, true, Flat, {},
         {{{"dungeonKey", String, 0}, {"stageN", Int, 1}}}},
        {T::Get_HeroCharacts, "/user/getHeroCharacts", M::GET, true, Flat, {}, {}},
        {T::POST_UseHeroCharacts, "/user/setHeroCharact", M::POST, true, Wrapped, "heroData",
         {{{"heroN", Int, 0}, {"isHave", Bool, 1}, {"lv", Int, 2}, {"rank", Int, 3}, {"hPiece", Int, 4},
           {"slot", Int, 5, 10}}}},
        {T::Get_NormalCharacts, "/user/getNormalCharacts", M::GET, true, Flat, {}, {}},
        {T::POST_UseNormalCharacts, "/user/setNormalCharact", M::POST, true, ItemRecord, {},
         {{{"index", Int, 2}, {"lv", Int, 3}, {"rank", Int, 4}, {"slot", Int, 5, 10}}}},
        {T::Get_Equipments, "/user/getEquipments", M::GET, true, Flat, {}, {}},
        {T::POST_UseEquipments, "/user/setEquipment", M::POST, true, ItemRecord, {},
         {{{"index", Int, 2}, {"lv", Int, 3}, {"rank", Int, 4}, {"heroN", Int, 5}}}},
        {T::POST_UseUnitMerge, "/user/setUnitSynthesis", M::POST, true, Synthesis, "Synthesis", {}},
        {T::POST_UseEquipmentMerge, "/user/setEquipmentSynthesis", M::POST, true, Synthesis, "Synthesis", {}},
        {T::Get_UnitMaxIndex, "/user/getNormalMaxIndex", M::GET, true, Flat, {}, {{{"normalN", String, 0}}}},
        {T::Get_EquipmentMaxIndex, "/user/getEquipmentMaxIndex", M::GET, true, Flat, {}, {{{"equipmentN", String, 0}}}},
        {T::POST_GetXMLData, "/user/getXMLData", M::POST, true, Flat, {}, {{{"xmlKey", String, 0}}}},
        {T::POST_TutorialWrite, "/user/setTutorialIndex", M::POST, true, Flat, {}, {{{"tutorialIndex", Int, 0}}}},
        {T::Get_TutorialRead, "/user/getTutorialIndex", M::GET, true, Flat, {}, {}},
        {T::POST_DailyQuest, "/user/setQuest", M::POST, true, Flat, {},
         {{{"questIndex", Int, 0}, {"nowProgress", Int, 1}, {"progressState", Int, 2}}}},
        {T::Get_DailyQuest, "/user/getQuest", M::GET, true, Flat, {}, {{{"questIndex", Int, 0}}}},
        {T::POST_Achievement, "/user/setAchievement", M::POST, true, Flat, {},
         {{{"achieveIndex", Int, 0}, {"accumProgress", Int, 1}, {"challengeStage", Int, 2}}}},
        {T::Get_Achievement, "/user/getAchievement", M::GET, true, Flat, {}, {{{"achieveIndex", Int, 0}}}},
        {T::Get_EndleesRank, "/user/getEndlessRank", M::GET, true, Flat, {}, {}},
        {T::Get_DrawItem, "/user/getItemDraw", M::GET, true, Flat, {}, {{{"drawType", Int, 0}}}},
        {T::Get_Mail, "/user/getMailbox", M::GET, true, Flat, {}, {}},
        {T::POST_Mail, "/user/setMailboxComplete", M::POST, true, Flat, {}, {{{"mailId", Int, 0}}}},
        {T::Get_OfflineReward, "/user/getOfflineReward", M::GET, true, Flat, {}, {}},
        {T::POST_OfflineReward, "/user/setOfflineRewardComplete", M::POST, true, Flat, {}, {}},
        {T::Get_SeasonBonus, "/user/getSeasonBonus", M::GET, true, Flat, {}, {}},
        {T::Get_WeeklyBonus, "/user/getWeeklyBonus", M::GET, true, Flat, {}, {}},
        {T::Get_OfflineFastRward, "/user/getOfflineFastReward", M::GET, true, Flat, {}, {}},
        {T::POST_OfflineFastRwardTake, "/user/setOfflineFastRewardTake", M::POST, true, Flat, {}, {}},
        {T::Get_PakageStates, "/user/getPakageState", M::GET, true, Flat, {}, {{{"pkind", Int, 0}}}},
        {T::POST_PakageStates, "/user/setPakageState", M::POST, true, Flat, {},
         {{{"pkind", Int, 0}, {"pakageStates", BoolArray, 1}}}},
        {T::POST_GrowPass, "/user/getIsGrowPass", M::POST, true, Flat, {}, {{{"seasonN", Int, 0}}}},
        {T::Post_GrowPass, "/user/setGrowPass", M::POST, true, Flat, {},
         {{{"seasonN", Int, 0}, {"buyGrowPass1_", Bool, 1, 5}, {"buyGrowPass2_", Bool, 6, 5}}}},
        {T::Post_GetGrowPassInfo, "/user/getGrowPassInfo", M::POST, true, Flat, {}, {{{"seasonN", Int, 0}}}},
        {T::Post_SetGrowPassInfo, "/user/setGrowPassInfo", M::POST, true, Flat, {},
         {{{"seasonN", Int, 0}, {"growPassExp1_", Int, 1, 5}, {"growPassExp2_", Int, 6, 5},
           {"rewardCount1_", Int, 11, 5}, {"rewardCount2_", Int, 16, 5}, {"growPassExpFree", Int, 21, 5},
           {"rewardCountFree", Int, 26, 5}}}},
        {T::Post_GetChapterPass, "/user/getIsChapterPass", M::POST, true, Flat, {}, {{{"seasonN", Int, 0}}}},
        {T::Post_SetChapterPass, "/user/setChapterPass", M::POST, true, Flat, {},
         {{{"seasonN", Int, 0}, {"buyChapterPass1_", Bool, 1, 4}, {"buyChapterPass2_", Bool, 5, 4}}}},
        {T::Post_GetChapterPassInfo, "/user/getChapterPassInfo", M::POST, true, Flat, {}, {{{"seasonN", Int, 0}}}},
        {T::Post_SetChapterPassInfo, "/user/setChapterPassInfo", M::POST, true, Flat, {},
         {{{"seasonN", Int, 0}, {"chapterPassExp1_", Int, 1, 4}, {"chapterPassExp2_", Int, 5, 4},
           {"rewardCount1_", Int, 9, 4}, {"rewardCount2_", Int, 13, 4}, {"chapterPassExpFree", Int, 17, 4},
           {"rewardCountFree", Int, 21, 4}}}},
        {T::Get_GetSeasonRank, "/user/getSeasonRank", M::GET, true, Flat, {}, {}},
        {T::Get_GetWeeklyRank, "/user/getWeeklyRank", M::GET, true, Flat, {}, {}},
    }};
}();
// clang-format on

// The row of an endpoint; nullptr for a value outside the table.
constexpr const NetWorkEndpoint* FindNetWorkEndpoint(NetWorkURLType type) {
    // The range test has to come before the indexing, since an enum variable can hold a number
    // that has no row. Both ends are covered: a negative value fails the first comparison, and
    // End, which equals the number of rows, fails the second, so the last accepted value is End -
    // 1. The result points into the constant table, so it stays valid for the whole run and must
    // not be freed. Callers have to test for nullptr before reading the row, as the body builder
    // does when it throws for an endpoint outside the table.
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value < static_cast<std::int32_t>(NetWorkURLType::End)
               ? &NetWorkEndpoints[static_cast<std::size_t>(value)]
               : nullptr;
}

// Rows in value order, and the authorization rule of the login group.
static_assert([] {
    // Runs in the compiler, so a misplaced row stops the build instead of sending a request to the
    // wrong path, and nothing is left to do at run time. A new enum value needs its row at the
    // same place in the table; inserting one in the middle shifts all later rows together with
    // their values, and this loop confirms that both moved alike.
    for (std::size_t i = 0; i < NetWorkEndpoints.size(); ++i) {
        // A table with too few rows still compiles as an array, because the missing elements at
        // its end are filled with defaults. Such an element has type End, which is 77 with the
        // present table, so if the last row were left out, index 76 would hold 77 and the
        // comparison below would fail. Too many rows are already refused by the array's fixed
        // size.
        const NetWorkEndpoint& row = NetWorkEndpoints[i];
        // The second half compares the flag with the position: index 5, "/game/federationLogin",
        // must have false, and index 6, "/game/changeLoginType", must have true because it acts on
        // an account that is already logged in. A new endpoint that works without the token
        // therefore cannot simply be appended with false; the bound 6 and the enum order would
        // have to change with it. Paths, methods and keys are not compared here; the kinds and
        // positions of the keys meet the actual values only when a body is built.
        if (static_cast<std::size_t>(row.type) != i || row.needAuthorization != (i >= 6)) return false;
    }
    // Reached only when each row has passed both comparisons; a single mismatch returns false
    // earlier and fails the compilation of every source file that includes this header.
    return true;
}());
