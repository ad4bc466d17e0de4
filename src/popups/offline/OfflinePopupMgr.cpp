/*
 * Runs the offline reward screen as a cycle of fetch, show, claim and grant. A refresh requests
 * the reward, waits for the queue to go idle and then rebuilds the time, income, item list and
 * badges. A claim or a quick take goes through Send, which leads to the success step on completion
 * or to the failure step when the queue idles without one. The flags isClaiming, isTakingQuick and
 * showQuickItem block a repeated press until one of those steps clears them. The offline and the
 * quick offer share getGold and getExp, so both grant steps compute them again before paying out.
 */
#include "popups/offline/OfflinePopupMgr.h"

#include "common/DebugX.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "network/NetWorkManager.h"
#include "popups/offline/OfflineIncome.h"
#include "popups/shop/RewardSlot.h"
#include "ui/LobbyTopBar.h"
#include "ui/ScreenElements.h"
#include "ui/UIEffectManager.h"

#include <algorithm>
#include <memory>

namespace {

using E = ScreenElements;

// Where the flying icons of the granted items and the quick gold start.
constexpr engine::Vector3 RewardIconStart{0.0f, 1.0f, 0.0f};
constexpr float ItemGap = 10.0f;
// The interface sound of a level gained.
constexpr int LevelUpSound = 2;

struct Word {
    int textBox;
    const char* key;
};
// Boxes 3, 4 and 6 to 8 are left out because they show amounts and times that are written
// elsewhere.
constexpr std::array<Word, 12> Words{{{0, "GetReward"},
                                      {1, "OfflineReward1"},
                                      {2, "OfflineRewardExplain"},
                                      {5, "OfflineMaxTime"},
                                      {9, "OfflineReward0"},
                                      {10, "QuickReward"},
                                      {11, "QuickReward"},
                                      {12, "QuickRewardDesc"},
                                      {13, "Claim"},
                                      {14, "Claim"},
                                      {15, "Free"},
                                      {OfflinePopupMgr::EntryText, "OfflineReward1"}}};

// The common end of the waits below: a completion that has not run by the time this holds is
// treated as a failed request.
bool QueueIdle() {
    return NetWorkManager::Instance().currentLoadCountIsZero();
}

// From here on the plain name Word means this function, which hides the struct of the same name;
// the table above has to come first.
std::string Word(const char* key) {
    return GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, key);
}

int Stage() {
    return UserData::Instance().userInfo.campaignStage;
}

} // namespace

const std::array<OfflinePopupMgr::Press, 7> OfflinePopupMgr::Presses{{
    {"OfflineBtn", &OfflinePopupMgr::PressOffline},
    {"CloseBtn", &OfflinePopupMgr::PressClose},
    {"GetBtn", &OfflinePopupMgr::PressGet},
    {"QuickGetBtn", &OfflinePopupMgr::PressQuickGet},
    {"CloseQuickBtn", &OfflinePopupMgr::PressCloseQuick},
    {"BuyEnergyFree", &OfflinePopupMgr::PressFree},
    {"BuyEnergyVel", &OfflinePopupMgr::PressPaid},
}};

void OfflinePopupMgr::StartUp() {
    SimpleUI::StartUp();
    // The grid is created before the refresh starts, since OnReset puts its slots there.
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 0, 4, ItemGap, ItemGap, ItemGap);
    ClearScollSlot();
    StartCoroutine(SetOfflineRewards({}));
}

void OfflinePopupMgr::SetLanguage() {
    SimpleUI::SetLanguage();
    // The minutes are never negative, so -1 cannot match and the next Update builds the time text
    // with the new words.
    shownMinutes = -1;
    for (const auto& [textBox, key] : Words)
        E::SetText(*this, textBox, Word(key));
}

void OfflinePopupMgr::SetOpenPopUp() {
    if (refreshRoutine.IsRunning()) return;
    // The reply may come after this popup is gone, so the callback holds a Ref and tests it before
    // use.
    const engine::Ref<OfflinePopupMgr> self(this);
    refreshRoutine = StartCoroutine(SetOfflineRewards([self] {
        // The qualified call opens through the base class; calling the override here would go back
        // to the refresh logic instead of opening.
        if (self) self->SimpleUI::SetOpenPopUp();
    }));
}

void OfflinePopupMgr::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    // A name that is not in the table gets only the base handling above.
    const auto press = std::find_if(Presses.begin(), Presses.end(), [&](const Press& p) { return btnname == p.button; });
    if (press != Presses.end()) (this->*press->handler)();
}

void OfflinePopupMgr::Update() {
    // Time counts only while the popup is open; a part of a minute stays in delay when it closes
    // and counts on at the next opening.
    if (popupActive()) {
        delay += engine::Time::deltaTime();
        if (delay >= MinuteSeconds) {
            delay = 0.0f;
            offlineTime = std::min(offlineTime + 1, OfflineIncome::MaxMinutes);
            ShowIncome();
        }
    }
    // This runs for a closed popup too, so the text also follows a refresh or a claim that changed
    // the minutes.
    m = offlineTime;
    // The text is made anew only when what it shows changes, so an open popup allocates nothing a
    // frame.
    const GlobalData::LanguegeType language = GlobalData::Instance().languegeType;
    if (m == shownMinutes && language == shownLanguage) return;
    shownMinutes = m;
    shownLanguage = language;
    // 125 minutes read 02:05, and the cap of 960 reads 16:00.
    E::SetText(*this, TimeText, Word("OfflineTime") + " : " + engine::Format("{0:D2}:{1:D2}", m / 60, m % 60));
}

// ---- Refresh ----

engine::Routine OfflinePopupMgr::SetOfflineRewards(CallBack::CallBackVoid callBack) {
    // The flag is shared with the completion, so it stays valid whichever of the two ends first.
    const auto answered = std::make_shared<bool>(false);
    UserData::Request(NetWorkURLType::Get_OfflineReward, HTTPMethods::GET, {}, [answered] { *answered = true; });
    co_await engine::WaitUntil{QueueIdle};
    // Without an answer the earlier minutes stay, and the rest of the screen is still rebuilt from
    // what GlobalData holds.
    if (*answered) ReadOfflineTime();
    ShowIncome();
    OnReset();
    ShowBadges(CollectedItems() > 0);
    // StartUp passes no callback, so its run leaves refreshRoutine alone; only the refresh that
    // opens the popup clears the handle.
    if (callBack) {
        callBack();
        refreshRoutine = {};
    }
}

void OfflinePopupMgr::ReadOfflineTime() {
    const std::string& timer = GlobalData::Instance().offTime;
    if (timer.empty()) return;
    const std::optional<std::int64_t> minutes = OfflineIncome::Minutes(timer);
    if (!minutes) {
        engine::Debug::LogError("OfflinePopupMgr: \"rewardTimer\" \"" + timer +
                                "\" of /user/getOfflineReward is not hours and minutes around \":\"; the offline time "
                                "stays " + std::to_string(offlineTime) + " minutes");
        return;
    }
    // A reply of "20:00" is 1200 minutes and is cut to 960 here.
    offlineTime = std::min(*minutes, OfflineIncome::MaxMinutes);
}

void OfflinePopupMgr::ShowIncome() {
    // Both amounts follow from offlineTime alone at a given stage, so this has to run after each
    // change of the minutes; 0 minutes give 0 of both.
    getGold = OfflineIncome::Gold(offlineTime, Stage());
    getExp = OfflineIncome::Experience(offlineTime, Stage());
    E::SetText(*this, GoldText, std::to_string(getGold));
    E::SetText(*this, ExpText, std::to_string(getExp));
}

int OfflinePopupMgr::CollectedItems() const {
    const GlobalData& global = GlobalData::Instance();
    return OfflineIncome::Arrived(global.offReward, global.offlineRewardCount);
}

void OfflinePopupMgr::OnReset() {
    ClearScollSlot();
    const int count = CollectedItems();
    for (int i = 0; i < count; ++i) {
        AddScrollSlot(ItemGap);
        // The new slot can be null or lack a RewardSlot; it then stays unfilled and the loop goes
        // on with the next item.
        if (auto* slot = scrollslots.back() ? scrollslots.back()->GetComponent<RewardSlot>() : nullptr)
            slot->SetReward(GlobalData::Instance().offReward[static_cast<std::size_t>(i)]);
    }
}

void OfflinePopupMgr::ShowBadges(bool shown) {
    E::ShowNotice(*this, 0, shown);
    E::ShowNotice(*this, 1, shown);
    // The lobby's flag is set together with the two notices so that they agree.
    GameStatic::notifys[static_cast<std::size_t>(Notifys::Offline)] = shown;
}

void OfflinePopupMgr::RefreshTopBar() const {
    if (auto* topBar = GlobalData::FindObjectScript<LobbyTopBar>("UserManager")) topBar->UserUISetting();
}

// ---- Requests that wait for the server ----

void OfflinePopupMgr::Send(NetWorkURLType type, HTTPMethods method, CallBack::CallBackVoid succeeded,
                           CallBack::CallBackVoid failed) {
    // Both the completion and the watcher hold this flag; it is how the watcher learns that the
    // request succeeded.
    const auto answered = std::make_shared<bool>(false);
    UserData::Request(type, method, {}, [answered, succeeded = std::move(succeeded)] {
        *answered = true;
        // The flag is set before the handler runs, so the watcher cannot take this request for a
        // failed one.
        if (succeeded) succeeded();
    });
    StartCoroutine(WatchFailure(answered, std::move(failed)));
}

engine::Routine OfflinePopupMgr::WatchFailure(std::shared_ptr<bool> answered, CallBack::CallBackVoid failed) {
    // A named wait: the coroutine keeps it in its frame until it resumes.
    const engine::WaitUntil answeredOrIdle{[answered] { return *answered || QueueIdle(); }};
    co_await answeredOrIdle;
    // The wait also ends on an idle queue, so the flag is tested again: a request that was
    // answered never runs its failure step.
    if (!*answered && failed) failed();
}

// ---- The claim ----

void OfflinePopupMgr::PressGet() {
    // With no item to claim the press just closes the popup, and the minutes are kept.
    if (CollectedItems() == 0) {
        SetClosePopUp(0);
        return;
    }
    GetReward();
}

void OfflinePopupMgr::GetReward() {
    // The flag is raised before the request goes out, so a second press cannot send the claim
    // twice; either outcome lowers it again.
    if (isClaiming || CollectedItems() == 0) return;
    isClaiming = true;
    const engine::Ref<OfflinePopupMgr> self(this);
    Send(
        NetWorkURLType::POST_OfflineReward, HTTPMethods::POST,
        [self] {
            if (self) self->GrantClaim();
        },
        [self] {
            if (self) self->isClaiming = false;
        });
}

void OfflinePopupMgr::GrantClaim() {
    isClaiming = false;
    UserData& data = UserData::Instance();
    GlobalData& global = GlobalData::Instance();
    // The count is taken before InitOfflineReward resets the data it is read from.
    const int count = CollectedItems();
    // The offer of the minutes shown: a quick offer fetched meanwhile has its own gold and experience.
    ShowIncome();
    data.AddGold(getGold, engine::Vector3::zero, true);
    data.SaveUserData(NetWorkURLType::POST_UseMoneys);
    // The claim sends its experience straight to the server, without the counted level-up effect
    // that GetExp plays for a quick take.
    UserData::Request(NetWorkURLType::POST_UserLevelAndExpProcess, HTTPMethods::POST, {getExp});
    int gold = 0;
    int gems = 0;
    for (int i = 0; i < count; ++i) {
        RewardInfo& item = global.offReward[static_cast<std::size_t>(i)];
        data.GetReward(item, RewardIconStart, false, true);
        // These sums only feed the icons of the summary popup. Items of 200 gold, 5 gems and one
        // non-money reward give gold 200 and gems 5, while count stays 3.
        if (item.rewardType != RewardType::Money) continue;
        if (item.rewardKind == 0) gold += item.rewardCount;
        if (item.rewardKind == 1) gems += item.rewardCount;
    }
    // The summary fills its grid from offReward, so it has to open before that list is reset
    // below.
    if (offlineRewardPopupMgr) offlineRewardPopupMgr->OpenOffRewardPopUp(gold, gems, count);
    RefreshTopBar();

    SetClosePopUp(0);
    m = 0;
    // The minutes go to 0 before ShowIncome runs, so the labels and the shared amounts drop to 0
    // with them.
    offlineTime = 0;
    global.InitOfflineReward();
    ClearScollSlot();
    ShowIncome();
    ShowBadges(false);
    RefreshTopBar();
}

// ---- The quick reward ----

void OfflinePopupMgr::PressQuickGet() {
    // Set until the offer is shown or the fetch fails, so repeated presses lead to one request.
    if (showQuickItem) return;
    showQuickItem = true;
    const engine::Ref<OfflinePopupMgr> self(this);
    Send(
        NetWorkURLType::Get_OfflineFastRward, HTTPMethods::GET,
        [self] {
            if (self) self->SetQuickInCome();
        },
        [self] {
            if (self) self->showQuickItem = false;
        });
}

void OfflinePopupMgr::PressCloseQuick() {
    E::ShowObject(*this, QuickPanel, false);
}

void OfflinePopupMgr::PressFree() {
    if (isTakingQuick) return;
    DebugX::Log("Free");
    QuickReward();
}

void OfflinePopupMgr::PressPaid() {
    UserData& data = UserData::Instance();
    // The running take is tested before any gems are deducted; otherwise QuickReward would turn
    // the press away after it had been paid for.
    if (isTakingQuick || !data.IsJem(QuickPrice)) return;
    // The price is taken ahead of the request and QuickReward is told so: 250 gems become 150, and
    // a failed take brings them back to 250.
    data.AddJem(-QuickPrice, engine::Vector3::zero, false);
    data.SaveUserData(NetWorkURLType::POST_UseMoneys);
    QuickReward(true);
}

void OfflinePopupMgr::SetQuickInCome() {
    const auto& items = GlobalData::Instance().quickOffReward;
    const int arrived = OfflineIncome::Arrived(items, QuickItems);
    for (int i = 0; i < QuickItems; ++i) {
        RewardSlot* slot = quickItemSlots[static_cast<std::size_t>(i)].get();
        if (!slot) continue;
        // Slots beyond the arrived items are hidden, so nothing of an earlier offer stays visible;
        // with 2 items the third slot is switched off.
        slot->gameObject()->SetActive(i < arrived);
        if (i < arrived) slot->SetReward(items[static_cast<std::size_t>(i)]);
    }
    ShowQuickIncome();
    E::ShowObject(*this, QuickPanel, true);
    showQuickItem = false;
}

void OfflinePopupMgr::ShowQuickIncome() {
    // At stage 20 the 180 minutes give 180 * 30 = 5400, so 540 gold and 162 experience.
    getGold = OfflineIncome::Gold(OfflineIncome::QuickMinutes, Stage());
    getExp = OfflineIncome::Experience(OfflineIncome::QuickMinutes, Stage());
    E::SetText(*this, QuickGoldText, std::to_string(getGold));
    E::SetText(*this, QuickExpText, std::to_string(getExp));
}

void OfflinePopupMgr::QuickReward(bool paid) {
    if (isTakingQuick) return;
    isTakingQuick = true;
    const engine::Ref<OfflinePopupMgr> self(this);
    Send(
        NetWorkURLType::POST_OfflineFastRwardTake, HTTPMethods::POST,
        [self] {
            if (self) self->GrantQuick();
        },
        [self, paid] {
            if (self) self->isTakingQuick = false;
            // A free take has nothing to give back; a paid one returns the price and saves the
            // balance again.
            if (!paid) return;
            UserData& data = UserData::Instance();
            data.AddJem(QuickPrice, engine::Vector3::zero, false);
            data.SaveUserData(NetWorkURLType::POST_UseMoneys);
        });
}

void OfflinePopupMgr::GrantQuick() {
    isTakingQuick = false;
    UserData& data = UserData::Instance();
    // A minute tick while the panel is open writes the offline income into getGold and getExp, so
    // the quick amounts are restored before they are granted.
    ShowQuickIncome();
    data.AddGold(getGold, RewardIconStart, true);
    // The gold is pushed with the other balances, or the server would never hear of it.
    data.SaveUserData(NetWorkURLType::POST_UseMoneys);
    // The experience is passed by value, so later changes to getExp do not reach the running
    // count.
    StartCoroutine(GetExp(getExp));
    auto& items = GlobalData::Instance().quickOffReward;
    const int arrived = OfflineIncome::Arrived(items, QuickItems);
    for (int i = 0; i < arrived; ++i)
        data.GetReward(items[static_cast<std::size_t>(i)], RewardIconStart, false, true);
    E::ShowObject(*this, QuickPanel, false);
}

engine::Routine OfflinePopupMgr::GetExp(int exp) {
    UserInfo& account = UserData::Instance().userInfo;
    // Level, experience and limit are copied before SetcalculatorLevel is awaited, so the count
    // below starts from the values held before that call.
    int level = account.userLevel;
    float current = static_cast<float>(account.levelExperience);
    float max = static_cast<float>(account.maxExp());
    float added = static_cast<float>(exp);
    co_await StartCoroutine(account.SetcalculatorLevel(exp));
    const engine::GameObject* from = E::Object(*this, QuickPanel);
    UIEffectManager::Instance().GoodsEffect(UIEffectManager::Experience, exp,
                                            from ? from->transform()->position() : engine::Vector3::zero,
                                            IconSeconds);
    int gained = 0;
    // The time is advanced inside the body, so the last pass goes beyond ExpSeconds and is clamped
    // to it: the full amount is tested even when frames are long.
    for (float t = 0.0f; t <= ExpSeconds; co_await engine::NextFrame{}) {
        t += engine::Time::deltaTime();
        // With 80 of 100 and 50 added, the level is reached at t = 0.4, where 80 + 20 = 100.
        if ((current + std::min(t, ExpSeconds) * added) / max < 1.0f) continue;
        ++gained;
        if (levelUpEffect) levelUpEffect->Play();
        UserData::View().PlayInterfaceSound(LevelUpSound);
        // The rest above the limit is carried over: 80 + 50 - 100 = 30, which then counts up from
        // 0 over a fresh second against the next level's limit. A large gain can pass several
        // levels this way.
        added = current + added - max;
        current = 0.0f;
        t = 0.0f;
        max = static_cast<float>(UserInfo::MaxExp(level + 1));
        ++level;
    }
    co_await engine::WaitUntil{QueueIdle};
    // The popup opens once with the number of levels gained, and not at all when there were none.
    if (gained > 0 && userLevelUpPopup) userLevelUpPopup->SetOpenPopUp(gained);
    RefreshTopBar();
}
