#pragma once

// The game's own server client (request queue, HTTP transport, body builder and reply conversion)
// against a game server, in a headless world that steps frames as fast as it can. Header-only, so
// the login benchmark runs the same session.

#include "common/GameDefine.h"
#include "common/GlobalData.h"
#include "common/UserData.h"
#include "engine/core/GameObject.h"
#include "network/NetWorkFixture.h"
#include "network/NetWorkManager.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace gameserver::test {

class ClientSession {
public:
    explicit ClientSession(const std::string& baseUrl) {
        NetWorkManager::Settings() = NetWorkSettings();
        NetWorkManager::Settings().SetBaseUrl(baseUrl);
        NetWorkManager::Instance().Clear();
        UserData::Instance().Clear();
        GlobalData::Instance().Clear();
        overlay = engine::GameObject::Create("NetWorkPopup")->AddComponent<FakeOverlay>();
        manager().SetOverlay(overlay);
        manager().SetAnalytics(&analytics);
    }
    ~ClientSession() {
        manager().Release();
        manager().SetOverlay(nullptr);
        manager().SetAnalytics(nullptr);
        NetWorkManager::Settings() = NetWorkSettings();
    }
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    static NetWorkManager& manager() { return NetWorkManager::Instance(); }
    static UserData& data() { return UserData::Instance(); }

    void Queue(NetWorkURLType type, std::vector<RequestValue> values = {}, CallBack::CallBackVoid callback = {}) {
        const bool get = NetWorkURLTypeName(type).starts_with("Get_");
        manager().GetNetWorkSeverData(NetWorkServeDatas(type, get ? HTTPMethods::GET : HTTPMethods::POST,
                                                        std::move(callback), std::move(values)));
        ++queued;
    }
    // Steps frames until the queue is idle, as the login's waits do; false when it never gets there.
    bool WaitIdle(int maxFrames = 200000) {
        return world.StepUntil([] { return manager().currentLoadCountIsZero(); }, maxFrames);
    }

    // A new guest's login with the default remote values: the status, the guest login, wave 1,
    // wave 2 with the use record of the endless dungeon and, for a player who has not played the
    // first tutorial battle, the missing normal units, the starting tickets and the tutorial flag;
    // a wait for an idle queue after each step. False when a wait never ends.
    bool GuestLogin() {
        using T = NetWorkURLType;
        Queue(T::Get_SeverStatus);
        if (!WaitIdle()) return false;
        Queue(T::POST_GuestLogin);
        if (!WaitIdle()) return false;
        for (T type : {T::Get_UserInformationInquiry, T::Get_MainStageInfo, T::Get_HeroCharacts, T::Get_NormalCharacts,
                       T::Get_EventData, T::Get_TutorialRead})
            Queue(type);
        if (!WaitIdle()) return false;

        const int season = data().seasonData[0].seasonNumber;
        const int week = data().seasonData[1].seasonNumber;
        for (T type :
             {T::Get_Energy, T::Get_Moneys, T::Get_ExpAndTickets, T::Get_ClearTiket_NotUse, T::Get_DungeonTiket})
            Queue(type);
        Queue(T::POST_UseEndlessDungeonInfo, {week, 0});
        Queue(T::POST_BattlePass, {season});
        Queue(T::POST_BattlePassInfo, {season});
        Queue(T::POST_EndlessDungeonInfo, {week});
        Queue(T::POST_WeeklyDungeonInfo, {week});
        Queue(T::Post_SeasonDungeonInfo, {season});
        for (T type : {T::Get_IPDungeonInfo, T::Get_DestinyDungeonInfo, T::Get_Equipments})
            Queue(type);
        for (int quest = 0; quest < 9; ++quest)
            Queue(T::Get_DailyQuest, {quest});
        for (int achievement = 0; achievement < 14; ++achievement)
            Queue(T::Get_Achievement, {achievement});
        if (!data().tutorialIsClear[0]) {
            if (data().userInfo.campaignStage == 0)
                for (int unit = 0; unit < GameDefine::NormalUnitSize; ++unit)
                    if (data().ownItemList[ItemType::Unit][unit].empty()) {
                        data().AddUnit(unit, 0, 1);
                        ++queued;
                    }
            Queue(T::POST_UnitExpAndTickets, {0, 0, 0, 10, 10, 0});
            Queue(T::POST_TutorialWrite, {0});
        }
        return WaitIdle();
    }

    // Declared first, so the world (and the transfers in flight) goes last.
    engine::test::TestWorld world;
    RecordingAnalytics analytics;
    FakeOverlay* overlay = nullptr;
    // Requests queued so far.
    int queued = 0;
};

} // namespace gameserver::test
