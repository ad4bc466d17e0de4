/*
 * Shows the items of a claim in a grid and sends the claimed gold and gems flying when it closes.
 * OpenOffRewardPopUp fills the grid from GlobalData::offReward and stores the two totals, which
 * SetClosePopUp later uses up. The list must still hold the claimed items at opening; afterwards
 * the popup works from its own slots and totals.
 */
#include "popups/offline/OfflineRewardPopupMgr.h"

#include "common/GlobalData.h"
#include "engine/core/Vector3.h"
#include "popups/shop/RewardSlot.h"
#include "ui/ScreenElements.h"
#include "ui/UIEffectManager.h"

#include <algorithm>

namespace {

using E = ScreenElements;

enum Texts { TitleText = 0, DoneText = 1 };

constexpr float XGap = 10.0f;
constexpr float YGap = 30.0f;
constexpr float FirstRowGap = 10.0f;

} // namespace

void OfflineRewardPopupMgr::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 0, SlotsPerRow, XGap, YGap, FirstRowGap);
}

void OfflineRewardPopupMgr::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    E::SetText(*this, TitleText, words.GetWord(GlobalData::WORDNAME::WordUI, "Reward"));
    E::SetText(*this, DoneText, words.GetWord(GlobalData::WORDNAME::WordUI, "Yes"));
}

void OfflineRewardPopupMgr::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "DoneBtn") SetClosePopUp(0);
}

void OfflineRewardPopupMgr::OnReset(int state) {
    ClearScollSlot();
    const auto& items = GlobalData::Instance().offReward;
    // The count is held within the list, so a negative one shows nothing and one that is too large
    // stops at the last item.
    const int shown = std::clamp(state, 0, static_cast<int>(items.size()));
    for (int i = 0; i < shown; ++i) {
        AddScrollSlot(10.0f);
        engine::GameObject* slot = scrollslots.back().get();
        // A slot that was not created is skipped without ending the list.
        if (!slot) continue;
        slot->transform()->SetLocalScale({SlotScale, SlotScale, 1.0f});
        if (auto* reward = slot->GetComponent<RewardSlot>()) reward->SetReward(items[static_cast<std::size_t>(i)]);
    }
}

void OfflineRewardPopupMgr::OpenOffRewardPopUp(int goldValue, int velValue, int num) {
    SimpleUI::SetOpenPopUp();
    OnReset(num);
    // The totals wait here until the popup closes; a new opening replaces them.
    gold = goldValue;
    vel = velValue;
}

void OfflineRewardPopupMgr::SetClosePopUp(int state) {
    SimpleUI::SetClosePopUp(state);
    const auto fly = [](int kind, int& total) {
        if (total <= 0) return;
        UIEffectManager::Instance().GoodsEffect(kind, total, engine::Vector3::zero, IconSeconds);
        // Clearing the total makes a second close fly nothing; a total of 0 or less starts no
        // effect at all.
        total = 0;
    };
    fly(UIEffectManager::Gold, gold);
    fly(UIEffectManager::Gem, vel);
    ClearScollSlot();
}
