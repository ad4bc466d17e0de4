/*
 * Turns the body of a server reply into game state. SetNetWorkJsonToData looks the endpoint up in
 * a table built at compile time and calls its conversion, which reads the body's keys and writes
 * to the shared UserData, GlobalData or NetWorkManager. Some conversions replace what is held,
 * others touch only what the reply names, so a missing entry can mean "unchanged". A reply that
 * breaks a rule checked here throws JsonToDataError, and values written before the throw stay
 * written.
 */
#include "network/JsonToData.h"

#include "common/GameDefine.h"
#include "common/GlobalData.h"
#include "common/UserData.h"
#include "engine/core/Clock.h"
#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/io/SecureStore.h"
#include "network/JsonToDataError.h"
#include "network/NetWorkManager.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::Json;

// The secure store's entry for the login token; under another name, tokens already stored on a
// device would no longer be found.
constexpr const char* TokenKey = "Token";
constexpr int DungeonTicketCount = 5;
// Shared by the two dungeon families with numbered progress keys, so "ip_0" to "ip_3" and
// "destiny_0" to "destiny_3" are looked up.
constexpr int DungeonKeyCount = 4;
// Kinds run from 0 to 14: the keys looked for in a unit or equipment table, and the range allowed
// in a max-index request.
constexpr int ItemKindCount = 15;
// The last hero number of a hero reply; a later entry ends the list.
constexpr int LastHeroNumber = 11;

// A string read: a missing key or a null reads as empty.
std::string Text(const Json& object, std::string_view key) {
    // An absent text therefore overwrites the old value with an empty one, unlike a required
    // number, whose absence fails the conversion.
    return object.GetString(key).value_or(std::string());
}

std::string Quote(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// An index taken from a reply, checked against the size of what it indexes.
std::size_t Checked(int index, std::size_t size, std::string_view what) {
    // The sign is tested first, since a negative index cast to an unsigned size would become a
    // huge number. Kind 15 of 15 gives "kind 15 is outside 0 to 14".
    if (index < 0 || static_cast<std::size_t>(index) >= size)
        throw JsonToDataError(std::string(what) + " " + std::to_string(index) + " is outside 0 to " +
                              std::to_string(static_cast<long long>(size) - 1));
    // Callers that count with their own index ignore this result and call only for the exception.
    return static_cast<std::size_t>(index);
}

// Reads "slot0", "slot1" and so on, as many as the array has places, so the array's size decides
// which keys a reply must hold.
CommonStatusInfo::SlotIndexs Slots(const Json& entry) {
    CommonStatusInfo::SlotIndexs slots{};
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = entry.GetInt("slot" + std::to_string(i));
    return slots;
}

// The reply's list replaces the rewards: entry i goes into slot i, and the slots past the list are
// emptied (count -1), so the screens list and grant only what arrived.
void SetRewards(const Json& body, std::span<RewardInfo> rewards) {
    const Json list = body.GetArray("rewardList");
    for (std::size_t i = 0; i < list.Size(); ++i) {
        // Checked before the write, so a list longer than the slots throws at the first entry too
        // many, with the earlier ones already stored.
        Checked(static_cast<int>(i), rewards.size(), "\"rewardList\" entry");
        const std::optional<std::string> itemInfo = list.At(i).GetString("itemInfo");
        if (!itemInfo) throw JsonToDataError("\"rewardList\" entry " + std::to_string(i) + " has no \"itemInfo\"");
        RewardInfo reward;
        // The text is parsed into a local reward first, so a malformed entry leaves its slot as it
        // was.
        if (!RewardInfo::TryParse(*itemInfo, reward))
            throw JsonToDataError("\"itemInfo\" of entry " + std::to_string(i) +
                                  " is not three comma-separated integers");
        rewards[i].SetReward(reward.rewardType, reward.rewardKind, reward.rewardCount);
    }
    // With two entries and five slots, slots 2 to 4 get -1. Only the count marks a slot as empty;
    // its type and kind keep their old values.
    for (std::size_t i = list.Size(); i < rewards.size(); ++i)
        rewards[i].rewardCount = -1;
}

// One track of a pass: its score and the number of rewards taken from the reply. The callers pass
// the key names because each pass family spells them differently.
void SetPassTrack(PassType type, const Json& body, const std::string& scoreKey, const std::string& countKey) {
    PassInfo& pass = UserData::Instance().passList[type];
    pass.currentPassScore = body.GetInt(scoreKey);
    pass.currentRewardCount = body.GetInt(countKey);
}

// Sets the flags "<prefix>{0}_{1}" that are true, for {0} = 1, 2 and {1} = 0 to perTrack - 1; false
// leaves a flag as it was.
template <std::size_t N> void SetBoughtFlags(const Json& body, std::string_view prefix, std::array<bool, N>& flags) {
    // The flags lie track after track. With four flags a track has two, so "1_0" and "1_1" go to 0
    // and 1, and "2_1" goes to 2 * (2 - 1) + 1 = 3. The array needs an even size for both tracks
    // to cover it.
    constexpr std::size_t perTrack = N / 2;
    for (std::size_t track = 1; track <= 2; ++track)
        for (std::size_t i = 0; i < perTrack; ++i)
            if (body.GetBool(std::string(prefix) + std::to_string(track) + "_" + std::to_string(i)))
                flags[perTrack * (track - 1) + i] = true;
}

void SetDungeonKeys(const Json& body, std::string_view objectKey, std::string_view prefix,
                    std::map<std::string, int>& progress) {
    const Json dungeons = body.GetObject(objectKey);
    for (int i = 0; i < DungeonKeyCount; ++i) {
        const std::string key = std::string(prefix) + std::to_string(i);
        // A dungeon the reply leaves out keeps its progress; one seen for the first time gets its
        // map entry here.
        if (dungeons.Has(key)) progress[key] = dungeons.GetInt(key);
    }
}

// The part the season, weekly and endless replies have in common. The period's number has a
// different key in the season reply, so the caller names it; the score's key is the same.
void SetDungeonRecord(DungeonData& record, const Json& body, std::string_view numberKey) {
    record.seasonAndweeklyNumber = body.GetInt(numberKey);
    record.score = body.GetInt("score");
}

// The decimal text of the request's value 0: which kind a max-index reply is for.
std::size_t RequestedKind(std::span<const RequestValue> values) {
    // Three cases end in the same error: a request without values, a first value that is not text,
    // and text that is not an integer. The values must therefore be those of the request this
    // reply answers.
    const std::string* text = values.empty() ? nullptr : std::get_if<std::string>(&values[0]);
    int kind = 0;
    if (text == nullptr || !engine::TryParseInt(*text, kind, engine::Culture::Invariant()))
        throw JsonToDataError("the request's value 0 is not a decimal kind index");
    // Guards the last-index arrays, which MaxIndex indexes with this result unchecked.
    return Checked(kind, ItemKindCount, "kind");
}

} // namespace

// The conversion of each endpoint; none for the endpoints whose replies only count as success.
struct JsonToDataRows {
    using Conversion = void (*)(JsonToData& j, NetWorkURLType type, const Json& body,
                                std::span<const RequestValue> values);

    // A family that reads the body alone.
    template <void (JsonToData::*Family)(const Json&)>
    static void Body(JsonToData& j, NetWorkURLType, const Json& body, std::span<const RequestValue>) {
        (j.*Family)(body);
    }

    // Fills the table at compile time. A read endpoint and the one that changes the same data
    // often share a conversion, as their replies have the same form. A new endpoint with data to
    // keep needs a row here; without one its reply is dropped silently.
    static constexpr std::array<Conversion, static_cast<std::size_t>(NetWorkURLType::End)> Make() {
        using T = NetWorkURLType;
        // Value initialisation makes the rows null, which SetNetWorkJsonToData takes as "nothing
        // to convert". The size comes from End, so End must stay behind the other endpoints.
        std::array<Conversion, static_cast<std::size_t>(NetWorkURLType::End)> rows{};
        auto set = [&rows](std::initializer_list<T> types, Conversion conversion) {
            for (T type : types)
                rows[static_cast<std::size_t>(type)] = conversion;
        };
        set({T::Get_SeverCurrentTime}, &Body<&JsonToData::SetCurrentTime>);
        set({T::Get_SeverStatus}, &Body<&JsonToData::ServerStatus>);
        set({T::Get_GameVersion}, &Body<&JsonToData::GameVersion>);
        set({T::POST_TokenLogin}, &Body<&JsonToData::TokenLogin>);
        set({T::POST_GuestLogin}, &Body<&JsonToData::GuestLogin>);
        set({T::POST_FederationLogin}, &Body<&JsonToData::FederationLogin>);
        set({T::POST_ChangeLoginType}, &Body<&JsonToData::ChangeLoginType>);
        set({T::POST_SetNickName}, &Body<&JsonToData::SetNickName>);
        set({T::Get_UserInformationInquiry}, &Body<&JsonToData::SetUserInformationInquiry>);
        set({T::POST_UserLevelAndExpProcess}, &Body<&JsonToData::UserLevelAndExpProcess>);
        set({T::Get_Energy, T::POST_UseEnergy}, &Body<&JsonToData::ResponeseEnergy>);
        set({T::Get_Moneys, T::POST_UseMoneys}, &Body<&JsonToData::ResponeseMoneys>);
        set({T::Get_ExpAndTickets, T::POST_UnitExpAndTickets}, &Body<&JsonToData::ResponeseExpAndTickets>);
        set({T::Get_ClearTiket_NotUse, T::POST_UseCLearTiket_NotUse}, &Body<&JsonToData::ResponeseClearTiket>);
        set({T::Get_DungeonTiket}, &Body<&JsonToData::GetResponeseDungeonTicket>);
        set({T::POST_UseDungeonTiket}, &Body<&JsonToData::PostResponeseDungeonTicket>);
        set({T::Get_EventData}, &Body<&JsonToData::SeasonAndWeekly>);
        set({T::POST_BattlePass, T::POST_UseBattlePass}, &Body<&JsonToData::BuyCurrentBattlePass>);
        set({T::POST_BattlePassInfo, T::POST_UseBattlePassInfo}, &Body<&JsonToData::CurrentBattlePassInfo>);
        set({T::Get_MainStageInfo, T::POST_ClearMainStageInfo}, &Body<&JsonToData::GetMainStage>);
        set({T::POST_EndlessDungeonInfo, T::POST_UseEndlessDungeonInfo}, &Body<&JsonToData::ResponeseEndlessDungeon>);
        set({T::POST_WeeklyDungeonInfo, T::POST_UseWeeklyDungeonInfo}, &Body<&JsonToData::ResponeseWeeklyDungeon>);
        set({T::Post_SeasonDungeonInfo, T::POST_UseSeasonDungeonInfo}, &Body<&JsonToData::ResponeseSeasonDungeon>);
        set({T::Get_IPDungeonInfo, T::POST_UseIPDungeonInfo}, &Body<&JsonToData::ResponeseIPDungeon>);
        set({T::Get_DestinyDungeonInfo, T::POST_UseDestinyDungeonInfo}, &Body<&JsonToData::ResponeseDestinyDungeon>);
        set({T::Get_HeroCharacts}, &Body<&JsonToData::HeroUnitTable>);
        set({T::Get_NormalCharacts}, &Body<&JsonToData::NormalUnitTable>);
        set({T::Get_Equipments}, &Body<&JsonToData::EuipmentTable>);
        set({T::Get_UnitMaxIndex, T::Get_EquipmentMaxIndex},
            [](JsonToData& j, T type, const Json& b, std::span<const RequestValue> values) {
                // Needs more than the body: the type chooses between units and equipment, and the
                // request's values tell the kind.
                j.MaxIndex(type, b, values);
            });
        set({T::Get_TutorialRead}, &Body<&JsonToData::TutorialRead>);
        set({T::POST_DailyQuest, T::Get_DailyQuest}, &Body<&JsonToData::DailyQuest>);
        set({T::POST_Achievement, T::Get_Achievement}, &Body<&JsonToData::Achievement>);
        set({T::Get_EndleesRank, T::Get_GetSeasonRank, T::Get_GetWeeklyRank},
            [](JsonToData& j, T type, const Json& b, std::span<const RequestValue>) { j.Ranking(type, b); });
        set({T::Get_DrawItem}, &Body<&JsonToData::DrawItem>);
        set({T::Get_Mail}, &Body<&JsonToData::Mail>);
        set({T::Get_OfflineReward}, &Body<&JsonToData::OfflineReward>);
        set({T::Get_SeasonBonus, T::Get_WeeklyBonus}, &Body<&JsonToData::SeasonBonus>);
        set({T::Get_OfflineFastRward}, &Body<&JsonToData::OfflineFastReward>);
        set({T::Get_PakageStates}, &Body<&JsonToData::PakageStates>);
        set({T::POST_GrowPass, T::Post_GrowPass}, &Body<&JsonToData::GrowPass>);
        set({T::Post_GetGrowPassInfo, T::Post_SetGrowPassInfo}, &Body<&JsonToData::GrowPassInfo>);
        set({T::Post_GetChapterPass, T::Post_SetChapterPass}, &Body<&JsonToData::ChapterPass>);
        set({T::Post_GetChapterPassInfo, T::Post_SetChapterPassInfo}, &Body<&JsonToData::ChapterPassInfo>);
        return rows;
    }
};

// Being a compile-time constant, the table is ready before any code runs, whatever the order of
// static initialisation.
constexpr auto conversionRows = JsonToDataRows::Make();

void JsonToData::SetNetWorkJsonToData(NetWorkURLType netWorkType, const Json& jsonToHashtableData,
                                      std::span<const RequestValue> requestValue) {
    const auto value = static_cast<std::int32_t>(netWorkType);
    // The type is compared as a signed number, so negative values are caught as well; they, End
    // and anything above it are ignored without an error.
    if (value < 0 || value >= static_cast<std::int32_t>(NetWorkURLType::End)) return;
    const JsonToDataRows::Conversion conversion = conversionRows[static_cast<std::size_t>(value)];
    // Comes before the body's check, so an endpoint without a conversion may answer with a body of
    // any kind, or none.
    if (conversion == nullptr) return;
    // Checked once here, so the conversions can look up keys without asking whether the body is an
    // object.
    if (!jsonToHashtableData.IsObject())
        throw JsonToDataError(std::string("the reply's \"body\" is ") +
                              engine::JsonKindName(jsonToHashtableData.Kind()) + ", not an object");
    conversion(*this, netWorkType, jsonToHashtableData, requestValue);
}

// ---- Server, version and login ----

void JsonToData::SetCurrentTime(const Json& body) {
    // Kept as the text the server sent; no conversion to a date happens at this point.
    NetWorkManager::Instance().serverCurrentTime = Text(body, "utcTime");
}

void JsonToData::ServerStatus(const Json& body) {
    NetWorkManager::Instance().severStatus = body.GetInt("serverStatus");
}

void JsonToData::GameVersion(const Json& body) {
    NetWorkManager& manager = NetWorkManager::Instance();
    manager.gamePlatform = Text(body, "platform");
    manager.gameVersion = Text(body, "version");
}

void JsonToData::TokenLogin(const Json& body) {
    // The returned token goes to memory only; the one in the secure store is left alone.
    Login(body, false);
}

void JsonToData::GuestLogin(const Json& body) {
    // A guest account is new, so its token is also written to the secure store, from where a later
    // start can log in to it.
    Login(body, true);
}

void JsonToData::FederationLogin(const Json& body) {
    Login(body, false);
}

void JsonToData::ChangeLoginType(const Json& body) {
    // Stores the token as a guest login does, so the stored one follows the account through the
    // change of login type.
    Login(body, true);
}

// Common end of the four login replies. They differ only in storeToken, which decides whether the
// token is written to the device as well as held in memory.
void JsonToData::Login(const Json& body, bool storeToken) {
    UserData& data = UserData::Instance();
    const std::optional<std::string> token = body.GetString("token");
    // A reply without a token keeps the one held and stored: the account is still the same one.
    if (token) {
        data.token = *token;
    } else {
        // Logged and not thrown, so the user information below is still taken over.
        engine::Debug::LogError("JsonToData: the login reply holds no \"token\"; the stored token is kept");
    }
    const Json loginInfo = body.GetObject("loginInfo");
    data.userInfo.SetUserInfo(Text(loginInfo, "userID"), Text(loginInfo, "loginType"),
                              Text(loginInfo, "lastLoginDate"));
    // The write to the store comes last: if reading the login information throws, the stored token
    // is still the old one. The second test keeps a reply without a token from reaching the
    // dereference.
    if (storeToken && token) engine::SecureStore::Set(TokenKey, *token);
}

void JsonToData::SetNickName(const Json& body) {
    UserData::Instance().userInfo.nickName = Text(body, "nickName");
}

void JsonToData::SetUserInformationInquiry(const Json& body) {
    // The three values are read before the call, so a missing number throws while the user
    // information is still unchanged.
    std::string nickName = Text(body, "nickName");
    const int level = body.GetInt("level");
    const int exp = body.GetInt("exp");
    UserData::Instance().userInfo.SetUserInfo(std::move(nickName), level, exp);
}

void JsonToData::UserLevelAndExpProcess(const Json& body) {
    const int level = body.GetInt("level");
    const int exp = body.GetInt("exp");
    // This overload takes only level and experience; the nickname is not part of the reply and is
    // not passed on.
    UserData::Instance().userInfo.SetUserInfo(level, exp);
}

// ---- Currencies ----

void JsonToData::ResponeseEnergy(const Json& body) {
    Goodsinfo& goods = UserData::Instance().goodsinfo;
    goods.nowEnergy = body.GetInt("nowEnergy");
    // The limit comes from the server with each energy reply, so it is stored beside the amount
    // and not computed here.
    goods.severMaxEnergy = body.GetInt("maxEnergy");
    goods.usageTime = Text(body, "usageTime");
}

void JsonToData::ResponeseMoneys(const Json& body) {
    Goodsinfo& goods = UserData::Instance().goodsinfo;
    goods.gold = body.GetInt("gold");
    goods.vel = body.GetInt("vel");
}

void JsonToData::ResponeseExpAndTickets(const Json& body) {
    UserData& data = UserData::Instance();
    Goodsinfo& goods = data.goodsinfo;
    // Both counts are read before either is stored; "nScroll" takes place 0 and "hScroll" place 1,
    // the order the materials below rely on.
    const std::array<int, 2> scrolls{body.GetInt("nScroll"), body.GetInt("hScroll")};
    goods.experienceScroll = scrolls;
    for (std::size_t i = 0; i < goods.tiket.size(); ++i)
        goods.tiket[i] = body.GetInt("gTicket" + std::to_string(i));
    // The same counts are the owned scroll and ticket materials.
    auto& materials = data.ownItemList[ItemType::Material];
    // Row 0 of the materials holds the scrolls and row 1 the tickets. The second bound skips
    // counts for which no item exists yet, so a reply that comes before the materials are built
    // updates the goods alone.
    for (std::size_t i = 0; i < scrolls.size() && i < materials[0].size(); ++i)
        materials[0][i]->SetCount(scrolls[i]);
    for (std::size_t i = 0; i < goods.tiket.size() && i < materials[1].size(); ++i)
        materials[1][i]->SetCount(goods.tiket[i]);
}

void JsonToData::ResponeseClearTiket(const Json& body) {
    UserData::Instance().goodsinfo.clearTictket = body.GetInt("cTicket");
}

void JsonToData::GetResponeseDungeonTicket(const Json& body) {
    // Reading and using tickets give the same reply; the flag only adds a log line with each
    // count.
    DungeonTicket(body, false);
}

void JsonToData::PostResponeseDungeonTicket(const Json& body) {
    DungeonTicket(body, true);
}

// Each dungeon's entries were used on the day of "useTime"; on another day none are used yet.
void JsonToData::DungeonTicket(const Json& body, bool logUse) {
    auto& tickets = UserData::Instance().goodsinfo.dungeonEntryScroll;
    // Stops the build if the record array and the number of keys drift apart, which would leave
    // records unread or index past the end.
    static_assert(std::tuple_size_v<std::remove_reference_t<decltype(tickets)>> == DungeonTicketCount);
    for (int i = 0; i < DungeonTicketCount; ++i) {
        const std::string key = "dungeonTicket" + std::to_string(i);
        const Json ticket = body.GetObject(key);
        TiketData& record = tickets[static_cast<std::size_t>(i)];
        record.useCount = ticket.GetInt("useCount");
        const std::optional<std::string> useTime = ticket.GetString("useTime");
        record.useTime = useTime.value_or(std::string());
        if (logUse) engine::Debug::Log("Post" + std::to_string(record.useCount));
        // An empty date passes without a check and the count stays as sent. A missing or null date
        // is a different case and throws below.
        if (useTime && useTime->empty()) continue;
        engine::DateTime day;
        if (!useTime || !engine::DateTime::TryParseExact(*useTime, "yyyy-MM-dd", day))
            throw JsonToDataError(Quote(key) + " has no \"useTime\" of the form yyyy-MM-dd");
        // Only the dates are compared, with the time of day cut off. A count of 3 used yesterday
        // becomes 0 today, while the same count used today stays 3. Today is the day of the
        // engine's clock, not the server's time text.
        if (day.Date().Ticks() != engine::Clock::Now().Date().Ticks()) record.useCount = 0;
    }
}

// ---- Seasons, passes and dungeons ----

void JsonToData::SeasonAndWeekly(const Json& body) {
    // Place 0 is the season and place 1 the week; the battle pass replies also write their season
    // number to place 0.
    auto& seasons = UserData::Instance().seasonData;
    seasons[0].seasonNumber = body.GetInt("seasonN");
    seasons[0].seasonDay = body.GetInt("seasonDay");
    seasons[1].seasonNumber = body.GetInt("weeklyN");
    seasons[1].seasonDay = body.GetInt("weeklyDay");
}

void JsonToData::BuyCurrentBattlePass(const Json& body) {
    UserData& data = UserData::Instance();
    data.seasonData[0].seasonNumber = body.GetInt("seasonN");
    // Each flag is overwritten, so false takes a pass away. The level and stage passes behave
    // differently: SetBoughtFlags only switches flags on.
    for (std::size_t i = 0; i < data.userInfo.isBattlePass.size(); ++i)
        data.userInfo.isBattlePass[i] = body.GetBool("isBattlePass" + std::to_string(i));
}

void JsonToData::CurrentBattlePassInfo(const Json& body) {
    UserData::Instance().seasonData[0].seasonNumber = body.GetInt("seasonN");
    // The free track comes first, so the paid keys are numbered one lower than their pass types:
    // Battle1 reads "battlePassExp0" and Battle2 reads "battlePassExp1".
    SetPassTrack(PassType::Battle0, body, "battlePassExpFree", "rewardCountFree");
    SetPassTrack(PassType::Battle1, body, "battlePassExp0", "rewardCount0");
    SetPassTrack(PassType::Battle2, body, "battlePassExp1", "rewardCount1");
}

void JsonToData::GetMainStage(const Json& body) {
    UserData& data = UserData::Instance();
    data.userInfo.campaignStage = body.GetInt("nowStage");
    // Zero stands for no stage chosen yet, and only then does the choice follow the campaign. With
    // stage 7 chosen and a reply of 12, the choice stays 7.
    if (data.choiceStage == 0) data.choiceStage = data.userInfo.campaignStage;
}

void JsonToData::ResponeseEndlessDungeon(const Json& body) {
    // The records have fixed places: 0 season, 1 weekly, 2 endless. The endless reply sets no
    // reward counts, so those of its record are not touched.
    SetDungeonRecord(UserData::Instance().dungeonDatas[2], body, "weeklyN");
}

void JsonToData::ResponeseWeeklyDungeon(const Json& body) {
    UserData& data = UserData::Instance();
    DungeonData& record = data.dungeonDatas[1];
    SetDungeonRecord(record, body, "weeklyN");
    record.rewardCount = body.GetInt("rewardCount");
    record.rewardCount2 = body.GetInt("rewardCount2");
    // The pass flag is only switched on here; a false in the reply leaves an earlier true
    // standing.
    if (body.GetBool("weeklyPass")) data.userInfo.isWeeklyPass = true;
}

void JsonToData::ResponeseSeasonDungeon(const Json& body) {
    UserData& data = UserData::Instance();
    DungeonData& record = data.dungeonDatas[0];
    SetDungeonRecord(record, body, "seasonN");
    record.rewardCount = body.GetInt("rewardCount");
    record.rewardCount2 = body.GetInt("rewardCount2");
    // Follows the rule of the weekly pass: true sets the flag, false changes nothing.
    if (body.GetBool("seasonPass")) data.userInfo.isSeasonPass = true;
}

void JsonToData::ResponeseIPDungeon(const Json& body) {
    // The prefix is part of the map's key, so progress is looked up as "ip_2", not as 2.
    SetDungeonKeys(body, "ipDungeons", "ip_", UserData::Instance().ipDungeon);
}

void JsonToData::ResponeseDestinyDungeon(const Json& body) {
    SetDungeonKeys(body, "destinyDungeons", "destiny_", UserData::Instance().destinyDungeon);
}

void JsonToData::GrowPass(const Json& body) {
    UserData& data = UserData::Instance();
    // This season number is a field of its own, apart from the one in seasonData. The level and
    // stage pass replies share it, so the last to arrive sets it.
    data.seasonNumber = body.GetInt("seasonN");
    SetBoughtFlags(body, "isGrowPass", data.userInfo.isLevelPass);
}

void JsonToData::GrowPassInfo(const Json& body) {
    UserData::Instance().seasonNumber = body.GetInt("seasonN");
    // The free track's keys end in "Free0", the paid ones in "1_0" and "2_0". Only these three
    // tracks are read.
    SetPassTrack(PassType::Level0, body, "growPassExpFree0", "rewardCountFree0");
    SetPassTrack(PassType::Level1, body, "growPassExp1_0", "rewardCount1_0");
    SetPassTrack(PassType::Level2, body, "growPassExp2_0", "rewardCount2_0");
}

void JsonToData::ChapterPass(const Json& body) {
    UserData& data = UserData::Instance();
    data.seasonNumber = body.GetInt("seasonN");
    SetBoughtFlags(body, "isChapterPass", data.userInfo.isStagePass);
}

void JsonToData::ChapterPassInfo(const Json& body) {
    UserData::Instance().seasonNumber = body.GetInt("seasonN");
    // The reward count keys are the same as in the level pass reply; the pass types alone keep the
    // two families apart.
    SetPassTrack(PassType::Stage0, body, "chapterPassExpFree0", "rewardCountFree0");
    SetPassTrack(PassType::Stage1, body, "chapterPassExp1_0", "rewardCount1_0");
    SetPassTrack(PassType::Stage2, body, "chapterPassExp2_0", "rewardCount2_0");
}

void JsonToData::PakageStates(const Json& body) {
    UserInfo& info = UserData::Instance().userInfo;
    const Json states = body.GetArray("pakageStates");
    for (std::size_t i = 0; i < states.Size(); ++i) {
        Checked(static_cast<int>(i), info.pakageStates.size(), "\"pakageStates\" entry");
        // The position in the list is the package's number. Packages past the end of a shorter
        // list keep their state.
        info.SetPakageState(static_cast<int>(i), states.At(i).AsBool("\"pakageStates\" entry"));
    }
}

// ---- Heroes, units and equipment ----

void JsonToData::HeroUnitTable(const Json& body) {
    UserData& data = UserData::Instance();
    const Json heroes = body.GetArray("heros");
    for (std::size_t i = 0; i < heroes.Size(); ++i) {
        const Json hero = heroes.At(i).GetObject("heroData");
        const int heroN = hero.GetInt("heroN");
        // The hero list ends at the first number past the last hero.
        if (heroN > LastHeroNumber) break;
        // The order of the two tests matters: hero 12 has already ended the loop quietly, while
        // -1, or a number up to 11 that the hero list has no place for, throws.
        const std::size_t index = Checked(heroN, data.heroList.size(), "\"heroN\"");
        const bool isHave = hero.GetBool("isHave");
        const int level = hero.GetInt("lv");
        const int rank = hero.GetInt("rank");
        const int piece = hero.GetInt("hPiece");
        const CommonStatusInfo::SlotIndexs slots = Slots(hero);
        // The hero object is updated in place and not replaced, so whoever holds it sees the new
        // values. The fields are read beforehand, so an incomplete entry does not change it.
        data.heroList[index]->SetHero(heroN, isHave, level, rank, piece, std::vector<int>(slots.begin(), slots.end()));
    }
}

void JsonToData::NormalUnitTable(const Json& body) {
    ItemTable(body, false);
}

void JsonToData::EuipmentTable(const Json& body) {
    ItemTable(body, true);
}

// Each kind present in the reply replaces that kind's owned copies, in reply order; a kind the reply
// leaves out keeps its copies.
void JsonToData::ItemTable(const Json& body, bool equipment) {
    auto& lists = UserData::Instance().ownItemList[equipment ? ItemType::Equipment : ItemType::Unit];
    for (int kind = 0; kind < ItemKindCount; ++kind) {
        const std::string key = std::to_string(kind);
        // An absent key and an empty list differ: the first keeps the kind's items, the second
        // removes them all.
        if (!body.Has(key)) continue;
        const Json entries = body.GetArray(key);
        UserData::ItemList& list = lists[kind];
        // Clearing ends only the list's share of the items; an item still held elsewhere lives on
        // but is no longer in the list.
        list.clear();
        for (std::size_t j = 0; j < entries.Size(); ++j) {
            const Json entry = entries.At(j);
            const int severIndex = entry.GetInt("index");
            const int level = entry.GetInt("lv");
            const int rank = entry.GetInt("rank");
            // The item carries two numbers: the server's index, which names it in the reply, and
            // its position in this list, which matches only while the order is left as built here.
            const int listIndex = static_cast<int>(j);
            if (equipment) {
                // Equipment kinds fall into two groups: 0 to 2 give item kind 0 and 3 to 14 give
                // 1, so kind 2 gives 0 and kind 3 gives 1.
                const int itemKind = kind <= 2 ? 0 : 1;
                list.push_back(std::make_shared<Item>(ItemType::Equipment, itemKind, kind, severIndex, listIndex, level,
                                                      rank, entry.GetInt("heroN")));
            } else {
                list.push_back(std::make_shared<Item>(kind, severIndex, listIndex, level, rank, Slots(entry)));
            }
        }
    }
}

void JsonToData::MaxIndex(NetWorkURLType type, const Json& body, std::span<const RequestValue> requestValue) {
    UserData& data = UserData::Instance();
    const std::size_t kind = RequestedKind(requestValue);
    // Both arrays have the same type, so the choice yields a reference and the write below reaches
    // the user's data, not a copy.
    auto& lastIndexs = type == NetWorkURLType::Get_UnitMaxIndex ? data.unitLastIndexs : data.equipmentLastIndexs;
    lastIndexs[kind] = body.GetInt("maxIndex");
}

// ---- Tutorials, quests, rankings, draws, mail and rewards ----

void JsonToData::TutorialRead(const Json& body) {
    auto& flags = UserData::Instance().tutorialIsClear;
    const Json cleared = body.GetArray("tutorialIndex");
    // The entries are tutorial numbers: [0, 2] sets flags 0 and 2. Tutorials not listed keep their
    // flag, so one marked as done on the device is not undone by an older reply.
    for (std::size_t i = 0; i < cleared.Size(); ++i)
        flags[Checked(cleared.At(i).AsInt("\"tutorialIndex\" entry"), flags.size(), "tutorial")] = true;
}

void JsonToData::DailyQuest(const Json& body) {
    auto& quests = UserData::Instance().questList[QuestType::Daily];
    // A reply carries one quest, named by its index; the other daily quests are not touched.
    const std::size_t index = Checked(body.GetInt("questIndex"), quests.size(), "\"questIndex\"");
    quests[index].currentClearValue = body.GetInt("nowProgress");
    quests[index].isClear = body.GetInt("progressState");
}

void JsonToData::Achievement(const Json& body) {
    auto& quests = UserData::Instance().questList[QuestType::AchieveMent];
    // Works like the daily quest but stores the stage reached instead of a cleared state, since an
    // achievement goes through several levels.
    const std::size_t index = Checked(body.GetInt("achieveIndex"), quests.size(), "\"achieveIndex\"");
    quests[index].currentClearValue = body.GetInt("accumProgress");
    quests[index].questLevel = body.GetInt("challengeStage");
}

// Entry i of each list goes into row i; rows past the reply keep what they held.
void JsonToData::Ranking(NetWorkURLType type, const Json& body) {
    // The three rankings share their rows and differ only in the score's key. These strings must
    // match the reply letter for letter, "endressScore" included.
    const char* scoreKey = type == NetWorkURLType::Get_EndleesRank     ? "endressScore"
                           : type == NetWorkURLType::Get_GetSeasonRank ? "seasonScore"
                                                                       : "weeklyScore";
    GlobalData& global = GlobalData::Instance();
    const auto fill = [&](std::string_view key, std::span<UserScore> rows) {
        const Json entries = body.GetArray(key);
        for (std::size_t i = 0; i < entries.Size(); ++i) {
            // A reply with more entries than rows throws here, before the row past the end would
            // be written.
            Checked(static_cast<int>(i), rows.size(), Quote(key) + " entry");
            const Json entry = entries.At(i);
            std::string nickName = Text(entry, "nickName");
            const int rank = entry.GetInt("rank");
            rows[i].SetRank(std::move(nickName), rank, entry.GetInt(scoreKey));
        }
    };
    // Both lists go to the same global rows whichever ranking was asked for, so a new ranking
    // reply overwrites the one before it.
    fill("topRank", global.userTop3Scores);
    fill("myRank", global.user5RangeScroes);
}

void JsonToData::DrawItem(const Json& body) {
    const int index = body.GetInt("index");
    const int type = body.GetInt("type");
    const int subType = body.GetInt("subType");
    const int count = body.GetInt("count");
    // Read, so a reply without it fails like one without the others.
    (void)body.GetInt("drawType");
    // Called only once the fields have been read, so an incomplete reply sets no reward at all.
    GlobalData::Instance().SetReward(index, static_cast<RewardType>(type), subType, count);
}

void JsonToData::Mail(const Json& body) {
    auto& letters = UserData::Instance().letterInfoList;
    const Json mails = body.GetArray("mailList");
    // The list is fetched before the old letters are dropped. An empty list leaves no letters;
    // otherwise they are rebuilt in reply order.
    letters.clear();
    for (std::size_t i = 0; i < mails.Size(); ++i) {
        const Json mail = mails.At(i);
        LetterInfo letter;
        letter.SetLetter(mail.GetInt("mailId"), Text(mail, "subject"), Text(mail, "contents"), Text(mail, "reward"),
                         Text(mail, "sendDate"));
        letters.push_back(std::move(letter));
    }
}

void JsonToData::OfflineReward(const Json& body) {
    GlobalData& global = GlobalData::Instance();
    global.offlineRewardCount = body.GetInt("rewardCount");
    global.offTime = Text(body, "rewardTimer");
    // The count and timer above are set first, so they hold the new values even if a reward entry
    // then throws.
    SetRewards(body, global.offReward);
}

void JsonToData::OfflineFastReward(const Json& body) {
    // Uses the same list format as the ordinary offline reward but slots of its own, so the two do
    // not overwrite each other.
    SetRewards(body, GlobalData::Instance().quickOffReward);
}

void JsonToData::SeasonBonus(const Json& body) {
    auto& bonusUnits = GlobalData::Instance().bonusUnits;
    const Json bonuses = body.GetArray("bonusList");
    for (std::size_t i = 0; i < bonuses.Size(); ++i) {
        // Bonus units past the end of a shorter list keep their old values, unlike reward slots,
        // which are emptied.
        Checked(static_cast<int>(i), bonusUnits.size(), "\"bonusList\" entry");
        const Json bonus = bonuses.At(i);
        const int index = bonus.GetInt("index");
        const int unitIndex = bonus.GetInt("unitIndex");
        // The multiple is read from its text, so a number sent as a string reads too.
        const std::optional<Json> multiple = bonus.Get("bonusMultiple");
        float value = 0.0f;
        if (multiple && multiple->Kind() == engine::JsonKind::String) {
            // The invariant culture fixes the point as the decimal sign, so "1.5" reads as 1.5
            // even on a device that writes decimals with a comma.
            if (!engine::TryParseFloat(*multiple->AsString(), value, engine::Culture::Invariant()))
                throw JsonToDataError("\"bonusMultiple\" is not a decimal number");
        } else {
            // Numbers come this way, and so does a missing key, which is left to GetFloat to deal
            // with.
            value = bonus.GetFloat("bonusMultiple");
        }
        bonusUnits[i].SetBonusUnit(index, unitIndex, value);
    }
}
