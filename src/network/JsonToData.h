#pragma once

#include "common/Singleton.h"
#include "engine/formats/Json.h"
#include "network/NetWorkServeDatas.h"
#include "network/NetWorkURLType.h"

#include <span>

// Writes the "body" of a successful reply into the shared state: the player state (UserData and its
// records), GlobalData (rankings, draw results, offline rewards, bonus units) and NetWorkManager
// (server time, status, version). Keeps no state of its own.
//
// Values are read by kind: a missing or mistyped integer or boolean throws, a missing string reads
// as empty. Every index and count taken from a reply is checked against the fixed size it is written
// into. A failure throws (engine::JsonError or JsonToDataError) and the request layer retries the
// request; the fields written before it keep their new values, later ones are not written.
class JsonToData : public Singleton<JsonToData> {
public:
    // The dispatch by endpoint. Only the max-index replies read the request's values. Endpoints
    // without a conversion change nothing.
    void SetNetWorkJsonToData(NetWorkURLType netWorkType, const engine::Json& jsonToHashtableData,
                              std::span<const RequestValue> requestValue);

    // The endpoint families.
    void SetCurrentTime(const engine::Json& body);
    void ServerStatus(const engine::Json& body);
    void GameVersion(const engine::Json& body);
    void TokenLogin(const engine::Json& body);
    void GuestLogin(const engine::Json& body);
    void FederationLogin(const engine::Json& body);
    void ChangeLoginType(const engine::Json& body);
    void SetNickName(const engine::Json& body);
    void SetUserInformationInquiry(const engine::Json& body);
    void UserLevelAndExpProcess(const engine::Json& body);
    void ResponeseEnergy(const engine::Json& body);
    void ResponeseMoneys(const engine::Json& body);
    void ResponeseExpAndTickets(const engine::Json& body);
    void ResponeseClearTiket(const engine::Json& body);
    void GetResponeseDungeonTicket(const engine::Json& body);
    void PostResponeseDungeonTicket(const engine::Json& body);
    void SeasonAndWeekly(const engine::Json& body);
    void BuyCurrentBattlePass(const engine::Json& body);
    void CurrentBattlePassInfo(const engine::Json& body);
    void GetMainStage(const engine::Json& body);
    void ResponeseEndlessDungeon(const engine::Json& body);
    void ResponeseWeeklyDungeon(const engine::Json& body);
    void ResponeseSeasonDungeon(const engine::Json& body);
    void ResponeseIPDungeon(const engine::Json& body);
    void ResponeseDestinyDungeon(const engine::Json& body);
    void HeroUnitTable(const engine::Json& body);
    void NormalUnitTable(const engine::Json& body);
    void EuipmentTable(const engine::Json& body);

private:
    friend struct JsonToDataRows;

    void MaxIndex(NetWorkURLType type, const engine::Json& body, std::span<const RequestValue> requestValue);
    void TutorialRead(const engine::Json& body);
    void DailyQuest(const engine::Json& body);
    void Achievement(const engine::Json& body);
    void Ranking(NetWorkURLType type, const engine::Json& body);
    void DrawItem(const engine::Json& body);
    void Mail(const engine::Json& body);
    void OfflineReward(const engine::Json& body);
    void SeasonBonus(const engine::Json& body);
    void OfflineFastReward(const engine::Json& body);
    void PakageStates(const engine::Json& body);
    void GrowPass(const engine::Json& body);
    void GrowPassInfo(const engine::Json& body);
    void ChapterPass(const engine::Json& body);
    void ChapterPassInfo(const engine::Json& body);

    void Login(const engine::Json& body, bool storeToken);
    void DungeonTicket(const engine::Json& body, bool logUse);
    void ItemTable(const engine::Json& body, bool equipment);
};
