/*
 * Shows granted rewards in a grid and, on closing, turns the announced totals into flying icons.
 * Both SetRewardsOpen overloads reduce their input to pointers and pass them to ShowRewards, which
 * rebuilds the grid, opens the popup and starts the staggered reveal. The totals are set after
 * that and wait in `gold` and `vel` until SetClosePopUp uses them up.
 */
#include "popups/shop/RewardPopup.h"

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "popups/shop/RewardSlot.h"
#include "ui/ScreenElements.h"
#include "ui/UIEffectManager.h"

#include <vector>

namespace {

using E = ScreenElements;

enum Texts { TitleText = 0, DoneText = 1 };

} // namespace

void RewardPopup::Awake() {
    // The early return keeps the first popup in `instance`; a later one goes away without
    // registering itself.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void RewardPopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 0, SlotsPerRow, SlotXGap, SlotYGap, FirstRowGap);
    ClearScollSlot();
}

void RewardPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    E::SetText(*this, TitleText, words.GetWord(GlobalData::WORDNAME::WordUI, "Reward"));
    E::SetText(*this, DoneText, words.GetWord(GlobalData::WORDNAME::WordUI, "Yes"));
}

void RewardPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "DoneBtn") SetClosePopUp(0);
}

void RewardPopup::SetRewardsOpen(int g, int v, std::span<const RewardInfo> rewardInfos) {
    std::vector<const RewardInfo*> rewards;
    for (const RewardInfo& reward : rewardInfos)
        rewards.push_back(&reward);
    ShowRewards(rewards);
    gold = g;
    vel = v;
}

void RewardPopup::SetRewardsOpen(std::span<RewardSlot* const> rewardInfos) {
    std::vector<const RewardInfo*> rewards;
    // The pointers refer to the rewards stored inside the slots, so those must stay in place until
    // ShowRewards has handed them on.
    for (const RewardSlot* slot : rewardInfos)
        if (slot && slot->ThisRewardInfo()) rewards.push_back(&*slot->ThisRewardInfo());
    ShowRewards(rewards);
    gold = 0;
    vel = 0;
}

void RewardPopup::ShowRewards(std::span<const RewardInfo* const> rewards) {
    ClearScollSlot();
    for (const RewardInfo* reward : rewards) {
        AddScrollSlot(10.0f);
        engine::GameObject* slot = scrollslots.empty() ? nullptr : scrollslots.back().get();
        if (RewardSlot* shown = slot ? slot->GetComponent<RewardSlot>() : nullptr) shown->SetReward(*reward);
    }
    SetOpenPopUp();
    DelayShowScrollSlot(RevealSeconds);
}

void RewardPopup::SetClosePopUp(int state) {
    SimpleUI::SetClosePopUp(state);
    // A total is zeroed once flown, so a second close flies nothing, and a total of zero or less
    // starts no effect.
    const auto fly = [](int kind, int& total) {
        if (total <= 0) return;
        UIEffectManager::Instance().GoodsEffect(kind, total, engine::Vector3::zero, IconSeconds);
        total = 0;
    };
    fly(UIEffectManager::Gold, gold);
    fly(UIEffectManager::Gem, vel);
    ClearScollSlot();
}
