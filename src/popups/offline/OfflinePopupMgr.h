#pragma once

#include "common/CallBack.h"
#include "common/GlobalData.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "network/NetWorkServeDatas.h"
#include "popups/offline/OfflineRewardPopupMgr.h"
#include "ui/SimpleUI.h"
#include "ui/UserLevelUpPopup.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class RewardSlot;

// The offline rewards: the offline time the server counted since the last claim (at most 16
// hours, one more minute for every minute the screen stays open), the gold and experience it is
// worth at the furthest campaign stage, and the items collected meanwhile (at most 8). "GetBtn"
// claims it all once the server has accepted the claim; the quick reward offers 180 minutes of
// income and three items, free or for 100 gems, and its experience plays the level-up effect for
// each level gained. The lobby's offline badge is GameStatic::notifys[10].
//
// Only what arrived from the server is listed and granted. A claim or a quick take waits for the
// server: a press while one is on its way does nothing, and one that fails for good grants nothing
// (a paid take gives its gems back).
//
// Scene elements: textBoxes 3 and 4 the offline gold and experience, 6 the offline time, 7 and 8
// the quick reward's gold and experience, 16 the name under the lobby's button, the others the
// words of SetLanguage; uiObjs 0 the quick
// reward panel (where the experience icons start); noticeObject 0 and 1 the offline badges; btns
// by name: "CloseBtn", "GetBtn", "QuickGetBtn", "CloseQuickBtn", "BuyEnergyFree", "BuyEnergyVel" and
// the lobby's "OfflineBtn"; scrollcontent and slotpre (a RewardSlot) the collected items.
class OfflinePopupMgr : public SimpleUI {
public:
    enum Texts {
        GoldText = 3,
        ExpText = 4,
        TimeText = 6,
        QuickGoldText = 7,
        QuickExpText = 8,
        EntryText = 16,
        TextCount = 17
    };
    enum Objects { QuickPanel = 0 };
    static constexpr int QuickItems = 3;
    static constexpr int QuickPrice = 100;
    static constexpr float MinuteSeconds = 60.0f;
    // How long the experience of a quick take counts up, in seconds of frame time.
    static constexpr float ExpSeconds = 1.0f;
    static constexpr float IconSeconds = 0.5f;

    // The offline minutes shown, 0 to 960.
    std::int64_t offlineTime = 0;
    engine::Ref<OfflineRewardPopupMgr> offlineRewardPopupMgr;
    std::array<engine::Ref<RewardSlot>, QuickItems> quickItemSlots{};
    engine::Ref<UserLevelUpPopup> userLevelUpPopup;
    // Played once per level a quick take gains.
    engine::Ref<engine::ParticleSystem> levelUpEffect;
    // The minutes the time text shows.
    std::int64_t m = 0;
    // Seconds since the last minute tick.
    float delay = 0.0f;
    // The refresh started by SetOpenPopUp; not running while none is.
    engine::RoutineHandle refreshRoutine;
    // The gold and experience of the offer on show.
    int getGold = 0;
    int getExp = 0;
    // The quick offer is being fetched.
    bool showQuickItem = false;
    // A claim, or a quick take, is on its way to the server.
    bool isClaiming = false;
    bool isTakingQuick = false;

    // The list as a grid, and a refresh without opening, which sets the badges.
    void StartUp() override;
    void SetLanguage() override;
    // Refreshes, then opens; ignored while such a refresh is on its way.
    void SetOpenPopUp() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    // The minute tick while open, and the time text.
    void Update() override;

    // Fetches the offline reward; once the queue is idle, shows the time the server counted (when it
    // answered), its income, the items and the badges, then runs `callBack`.
    engine::Routine SetOfflineRewards(CallBack::CallBackVoid callBack);
    // Lists the collected items.
    void OnReset();
    // Claims the time and the items (GetBtn with an item collected).
    void GetReward();
    // Takes the quick reward; `paid`: its gems were taken, and come back when the take fails.
    void QuickReward(bool paid = false);
    // Shows the quick offer that arrived.
    void SetQuickInCome();
    // Grants the quick reward's experience: the level-up effect and sound for each level gained
    // as it counts up, then the level-up popup once the queue is idle.
    engine::Routine GetExp(int exp);

    // The items collected that arrived, at most 8.
    int CollectedItems() const;

private:
    using Handler = void (OfflinePopupMgr::*)();

    // The minutes and the language of the time text last made; -1 when it must be made anew.
    std::int64_t shownMinutes = -1;
    GlobalData::LanguegeType shownLanguage = GlobalData::LanguegeType::en;
    struct Press {
        const char* button;
        Handler handler;
    };
    static const std::array<Press, 7> Presses;

    void PressOffline() { SetOpenPopUp(); }
    void PressClose() { SetClosePopUp(0); }
    void PressGet();
    void PressQuickGet();
    void PressCloseQuick();
    void PressFree();
    void PressPaid();

    // Queues a request; `succeeded` runs in its completion, `failed` once the queue is idle without
    // the completion having run (the request failed for good).
    void Send(NetWorkURLType type, HTTPMethods method, CallBack::CallBackVoid succeeded,
              CallBack::CallBackVoid failed);
    engine::Routine WatchFailure(std::shared_ptr<bool> answered, CallBack::CallBackVoid failed);
    // Steps 2 to 7 of the claim, after the server accepted it.
    void GrantClaim();
    // The quick take, after the server accepted it.
    void GrantQuick();
    // Reads the server's time from GlobalData::offTime; a text that does not read keeps the time.
    void ReadOfflineTime();
    // The offline income of the minutes shown.
    void ShowIncome();
    void ShowQuickIncome();
    void ShowBadges(bool shown);
    void RefreshTopBar() const;
};
