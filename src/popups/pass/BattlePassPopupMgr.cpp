/*
 * Draws the lobby's pass from a PassTracks object and turns button presses into claims, purchases
 * and redraws. StartUp builds the rows once, in tier order, so that a tier number later finds its
 * row by index. From then on SetBattlePass copies the state of the tracks into the texts, the main
 * gauge and the rows, while CheckNotify passes the claimable state to the badges and the shared
 * notification flags. The progress line reads its percentage back from the progress gauge, so the
 * gauge has to be filled before the text is written.
 */
#include "popups/pass/BattlePassPopupMgr.h"

#include "common/GameStatic.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/TextFormat.h"
#include "network/NetWorkURLType.h"
#include "popups/pass/BattlePassSlot.h"
#include "ui/ScreenElements.h"

#include <array>

namespace {

using E = ScreenElements;
using WORDNAME = GlobalData::WORDNAME;

// The fixed words, by text.
struct Label {
    int text;
    const char* word;
    // Put after the word.
    const char* after = "";
    // Put before it.
    const char* before = "";
};
// Each text is joined as before, word, after, with no space added: TitleText is the "SeasonPass"
// word followed by 1, and PassEndText has 00 in front of its word.
constexpr std::array Labels{
    Label{BattlePassPopupMgr::BackText, "GoBack"},
    Label{BattlePassPopupMgr::TitleText, "SeasonPass", "1"},
    Label{BattlePassPopupMgr::CloseText, "Close"},
    Label{BattlePassPopupMgr::PassEndText, "PassEnd", "", "00"},
    Label{BattlePassPopupMgr::SeasonRewardText, "GetSeasonReward"},
    Label{BattlePassPopupMgr::GetAllText, "GetAll"},
    Label{BattlePassPopupMgr::FirstTrackHeader, "Free"},
    Label{BattlePassPopupMgr::FirstTrackHeader + 1, "PremiumPass1"},
    Label{BattlePassPopupMgr::FirstTrackHeader + 2, "PremiumPass2"},
    Label{BattlePassPopupMgr::BuyText, "Buy"},
    Label{BattlePassPopupMgr::FirstGetPassText, "GetPass"},
    Label{BattlePassPopupMgr::FirstGetPassText + 1, "GetPass"},
};

std::string Word(const char* key) {
    return GlobalData::Instance().GetWord(WORDNAME::WordUI, key);
}

// Ownership goes in as a function rather than a value, so a purchase is seen at the next call
// without rebuilding the tracks.
PassTracks BattlePass() {
    return PassTracks(
        "BattlePass", &DataManager::battlePassInfos, {PassType::Battle0, PassType::Battle1, PassType::Battle2},
        [] { return UserData::Instance().userInfo.isBattlePass; },
        [](const PassTracks&) { UserData::Instance().SaveUserData(NetWorkURLType::POST_UseBattlePassInfo); });
}

} // namespace

BattlePassPopupMgr::BattlePassPopupMgr() : pass(BattlePass()) {}

void BattlePassPopupMgr::StartUp() {
    SimpleUI::StartUp();
    // GaugeTier is an index, so a table of 29 rows is reported and one of 30 is not. The error is
    // only logged; GaugeFill then takes the last row as the full mark.
    if (pass.TierCount() <= GaugeTier)
        engine::Debug::LogError("BattlePassPopupMgr: the battle-pass table \"BattlePass\" has " +
                                std::to_string(pass.TierCount()) + " rows; it needs " + std::to_string(GaugeTier + 1) +
                                ", row " + std::to_string(GaugeTier + 1) + " being the gauge's full mark");
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 1, 1, 0.0f, 0.0f, 0.0f);
    // The list is emptied first so that scrollslots holds nothing but tier rows and a slot's index
    // equals its tier, which Row relies on.
    ClearScollSlot();
    for (int tier = 0; tier < pass.TierCount(); ++tier) {
        AddScrollSlot(10.0f);
        if (!scrollslots.empty() && scrollslots.back()) scrollslots.back()->transform()->SetAsLastSibling();
    }
    // Runs after the rows exist: the footer must be the last child, and its 500 of room is added
    // to the height the list has by then.
    if (scrollcontent) {
        if (engine::GameObject* footer = E::Object(*this, Footer)) {
            footer->transform()->SetParent(scrollcontent.get(), false);
            footer->transform()->SetAsLastSibling();
            footer->rectTransform()->SetAnchoredPosition(FooterPosition);
        }
        scrollcontent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                 scrollcontent->rect().height + FooterRoom);
    }
    SetBattlePass();
    FillProgressGauge();
    CheckNotify();
    SetProgressInfo();
}

void BattlePassPopupMgr::SetLanguage() {
    SimpleUI::SetLanguage();
    for (const Label& label : Labels)
        E::SetText(*this, label.text, std::string(label.before) + Word(label.word) + label.after);
    ShowBuyTitle();
    SetProgressInfo();
}

void BattlePassPopupMgr::SetProgressInfo() {
    const engine::Image* gauge = E::Image(*this, ProgressGauge);
    // A fill of 0.456 gives 46; a missing gauge reads as 0.
    const int percent = engine::Mathf::RoundToInt((gauge ? gauge->fillAmount() : 0.0f) * 100.0f);
    E::SetText(*this, ProgressText, engine::Format("{0}: {1}/100 ", Word("Progress"), percent));
    E::SetText(*this, RemainingTimeText, Word("RemainingTime") + ": 00");
}

float BattlePassPopupMgr::GaugeFill() const {
    const PassTracks::Tiers& tiers = pass.TierList();
    if (tiers.empty()) return 0.0f;
    // A table shorter than 30 rows uses its last row: with 12 rows the mark is index 11. If that
    // row asks for 300 and the score is 150, the fill is 0.5. An empty table, a null row or a
    // required score of 0 gives 0, which avoids a division by zero.
    const std::size_t mark = std::min<std::size_t>(GaugeTier, tiers.size() - 1);
    const int full = tiers[mark] ? tiers[mark]->reachScore : 0;
    return full > 0 ? static_cast<float>(pass.Score()) / static_cast<float>(full) : 0.0f;
}

void BattlePassPopupMgr::FillProgressGauge() {
    if (engine::Image* gauge = E::Image(*this, ProgressGauge)) gauge->SetFillAmount(GaugeFill());
}

void BattlePassPopupMgr::SetMainPassGauge() {
    if (engine::Image* gauge = E::Image(*this, MainGauge)) gauge->SetFillAmount(GaugeFill());
}

// Gives null for a tier outside the list, for an empty slot and for a slot without the component,
// so callers test the result before use.
BattlePassSlot* BattlePassPopupMgr::Row(int tier) const {
    if (tier < 0 || tier >= static_cast<int>(scrollslots.size())) return nullptr;
    const engine::Ref<engine::GameObject>& slot = scrollslots[static_cast<std::size_t>(tier)];
    return slot ? slot->GetComponent<BattlePassSlot>() : nullptr;
}

void BattlePassPopupMgr::SetBattlePass() {
    freeRewardCount = pass.Count(PassTracks::Free);
    pass1RewardCount = pass.Count(PassTracks::Paid1);
    pass2RewardCount = pass.Count(PassTracks::Paid2);
    // The level is stored before the texts are written, and SetOpenPopUp uses it again for the
    // scroll position.
    currentReachReawrdCount = pass.Level();
    E::SetText(*this, LevelDigitsText, engine::FormatInteger(currentReachReawrdCount, "D2"));
    SetMainPassGauge();
    E::SetText(*this, LevelText, std::to_string(currentReachReawrdCount));
    for (int tier = 0; tier < pass.TierCount(); ++tier) {
        BattlePassSlot* row = Row(tier);
        if (!row) continue;
        pass.SetRow(*row, tier);
        E::SetText(*row, 0, std::to_string(tier + 1));
    }
    if (engine::Button* getAll = E::Button(*this, GetAllButton)) getAll->gameObject()->SetActive(pass.Claimable());
}

void BattlePassPopupMgr::CheckNotify() {
    const bool claimable = pass.Claimable();
    for (const engine::Ref<engine::GameObject>& badge : noticeObject)
        if (badge) badge->SetActive(claimable);
    GameStatic::notifys[static_cast<std::size_t>(Notifys::BattlePass)] = claimable;
    if (engine::Button* getAll = E::Button(*this, GetAllButton)) getAll->gameObject()->SetActive(claimable);
}

void BattlePassPopupMgr::GetReward() {
    pass.ClaimAll();
    const int level = pass.Level();
    // The level counts the reached tiers, so level 3 marks rows 0, 1 and 2 and leaves the rest
    // untouched.
    for (int tier = 0; tier < level; ++tier)
        if (BattlePassSlot* row = Row(tier)) pass.SetClaimedRow(*row);
}

void BattlePassPopupMgr::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    SetBattlePass();
    FillProgressGauge();
    CheckNotify();
    // Needs the level refreshed by SetBattlePass above; otherwise the list would open at the tier
    // of the previous redraw.
    if (scrollcontent)
        scrollcontent->SetLocalPosition({0.0f, PassTracks::ListOffset(currentReachReawrdCount, 0), 0.0f});
    SetProgressInfo();
}

void BattlePassPopupMgr::SetClosePopUp(int state) {
    SimpleUI::SetClosePopUp(state);
    if (pass_BuyPopup && pass_BuyPopup->activeSelf()) pass_BuyPopup->SetActive(false);
    CheckNotify();
}

void BattlePassPopupMgr::ShowBuyTitle() {
    if (passBuyIndex == 0 || passBuyIndex == 1)
        E::SetText(*this, BuyTitleText, Word(passBuyIndex == 0 ? "PremiumPass1" : "PremiumPass2"));
}

void BattlePassPopupMgr::OpenBuyPanel(int index) {
    // Set before ShowBuyTitle, which picks its word from it, and kept for "PassBuyBtn", which buys
    // by this index.
    passBuyIndex = index;
    ShowBuyTitle();
    if (pass_BuyPopup) pass_BuyPopup->SetActive(true);
}

void BattlePassPopupMgr::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "GetAllPassRewardBtn") {
        GetReward();
        CheckNotify();
        if (engine::Button* getAll = E::Button(*this, GetAllButton)) getAll->gameObject()->SetActive(false);
    } else if (btnname == "GetPass1Btn") {
        OpenBuyPanel(0);
    } else if (btnname == "GetPass2Btn") {
        OpenBuyPanel(1);
    } else if (btnname == "CloseBtn") {
        passBuyIndex = -1;
        if (pass_BuyPopup) pass_BuyPopup->SetActive(false);
    } else if (btnname == "PassBuyBtn") {
        UserData::Instance().userInfo.SetBuyBattlePass(passBuyIndex);
        SetBattlePass();
        if (pass_BuyPopup) pass_BuyPopup->SetActive(false);
    } else if (btnname == "BattlePassBtn" || btnname == "BattlePassBtn2") {
        SetOpenPopUp();
    } else if (btnname == "BackBtn") {
        SetClosePopUp(0);
    }
}
