/*
 * Draws the tier rows, the buy panel and the claim-all button of the pass screens, and routes
 * button and tab presses to the hooks each screen implements. MakeRows has to run before DrawRows,
 * which fills the existing rows and stores the level; ScrollToLevel uses that stored level, so it
 * belongs after a redraw. passBuyIndex ties the opening of the buy panel to its label and to the
 * purchase, while currentIndex carries the chosen tab into Redraw.
 */
#include "popups/pass/PassPopup.h"

#include "common/GameStatic.h"
#include "popups/pass/BattlePassSlot.h"
#include "ui/ScreenElements.h"

#include <array>

namespace {

using E = ScreenElements;

constexpr std::array<PassPopup::FixedWord, 6> TrackWords{{
    {PassPopup::FirstTrackHeader, "Free"},
    {PassPopup::FirstTrackHeader + 1, "PremiumPass1"},
    {PassPopup::FirstTrackHeader + 2, "PremiumPass2"},
    {PassPopup::FirstGetPassText, "GetPass"},
    {PassPopup::FirstGetPassText + 1, "GetPass"},
    {PassPopup::BuyText, "Buy"},
}};

} // namespace

std::string PassPopup::Word(const char* key) {
    return GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, key);
}

void PassPopup::SetWords(std::span<const FixedWord> own) {
    // The shared words are written second, so they win if a screen's own list names the same text.
    for (std::span<const FixedWord> words : {own, std::span<const FixedWord>(TrackWords)})
        for (const FixedWord& word : words)
            E::SetText(*this, word.text, std::string(word.before) + Word(word.word) + word.after);
    // The track on offer depends on passBuyIndex, so it can't sit in the fixed table and is
    // written again after a language change.
    ShowBuyTrack();
}

BattlePassSlot* PassPopup::Row(int position) const {
    // Callers must test the result: a position outside the list, an empty slot and a slot without
    // the row component all give null.
    if (position < 0 || position >= static_cast<int>(scrollslots.size())) return nullptr;
    const engine::Ref<engine::GameObject>& slot = scrollslots[static_cast<std::size_t>(position)];
    return slot ? slot->GetComponent<BattlePassSlot>() : nullptr;
}

void PassPopup::MakeRows(int rows) {
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 1, 1, 0.0f, 0.0f, 0.0f);
    ClearScollSlot();
    for (int row = 0; row < rows; ++row) {
        AddScrollSlot(RowGap);
        if (!scrollslots.empty() && scrollslots.back()) scrollslots.back()->transform()->SetAsLastSibling();
    }
}

void PassPopup::DrawRows(const PassTracks& pass, int firstTier) {
    freeRewardCount = pass.Count(PassTracks::Free);
    pass1RewardCount = pass.Count(PassTracks::Paid1);
    pass2RewardCount = pass.Count(PassTracks::Paid2);
    currentuserPassLevel = pass.Level();
    const PassTracks::Tiers& tiers = pass.TierList();
    for (int position = 0; position < static_cast<int>(scrollslots.size()); ++position) {
        BattlePassSlot* row = Row(position);
        if (!row) continue;
        // The list position is relative to the tab: with firstTier 20, position 3 shows tier 23,
        // counted from 0.
        const int tier = firstTier + position;
        const bool inTable = tier < static_cast<int>(tiers.size());
        // The same rows serve one tab after another, so a row hidden for a short tab has to be
        // switched on again here.
        row->gameObject()->SetActive(inTable);
        if (!inTable) continue;
        pass.SetRow(*row, tier);
        // An empty table entry still keeps its row, with a blank label.
        const auto& info = tiers[static_cast<std::size_t>(tier)];
        E::SetText(*row, 0, info ? std::to_string(info->reachScore) : std::string());
    }
}

void PassPopup::MarkClaimed(const PassTracks& pass, int firstTier) const {
    const int level = pass.Level();
    // The level is a count and tiers start at 0, so "below the level" means reached: level 13 with
    // firstTier 10 marks positions 0 to 2.
    for (int position = 0; position < static_cast<int>(scrollslots.size()); ++position)
        if (BattlePassSlot* row = Row(position); row && firstTier + position < level) pass.SetClaimedRow(*row);
}

void PassPopup::ShowClaimable(bool claimable, Notifys badge) {
    if (engine::Button* getAll = E::Button(*this, GetAllButton)) getAll->gameObject()->SetActive(claimable);
    for (std::size_t i = 0; i < 2 && i < noticeObject.size(); ++i)
        if (noticeObject[i]) noticeObject[i]->SetActive(claimable);
    GameStatic::notifys[static_cast<std::size_t>(badge)] = claimable;
}

void PassPopup::ScrollToLevel(int firstTier) {
    // Level 13 with firstTier 10 gives (13 - 10) * 154 - 154 = 308, two rows past the top, which
    // leaves the third row first.
    if (scrollcontent)
        scrollcontent->SetLocalPosition({0.0f, PassTracks::ListOffset(currentuserPassLevel, firstTier), 0.0f});
}

void PassPopup::OpenBuyPanel(int index) {
    passBuyIndex = index;
    ShowBuyTrack();
    if (pass_BuyPopup) pass_BuyPopup->SetActive(true);
}

void PassPopup::CloseBuyPanel() {
    if (pass_BuyPopup) pass_BuyPopup->SetActive(false);
}

void PassPopup::ShowBuyTrack() {
    if (passBuyIndex >= 0) E::SetText(*this, BuyTrackText, Word(passBuyIndex == 0 ? "PremiumPass1" : "PremiumPass2"));
}

void PassPopup::ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) {
    SimpleUI::ToggleFuntion(togglename, tagname, ison);
    if (!ison) return;
    for (int tab = 0; tab < TabCount(); ++tab) {
        if (togglename != "Tab" + std::to_string(tab)) continue;
        // Redraw takes no tab argument, so the index has to be stored before the call.
        currentIndex = tab;
        Redraw();
        return;
    }
}

void PassPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "GetPass1Btn") {
        OpenBuyPanel(0);
    } else if (btnname == "GetPass2Btn") {
        OpenBuyPanel(Paid2Offset());
    } else if (btnname == "PassBuyBtn") {
        // With no track on offer the purchase is skipped, but the redraw and the closing still
        // happen.
        if (passBuyIndex >= 0) BuyChosenTrack();
        Redraw();
        CloseBuyPanel();
    } else if (btnname == "CloseBtn") {
        // Forgetting the choice means that "PassBuyBtn" buys nothing until a track is offered
        // again.
        passBuyIndex = -1;
        CloseBuyPanel();
    } else if (btnname == "BackBtn") {
        SetClosePopUp(0);
    } else if (btnname == "GetAllPassRewardBtn") {
        ClaimShown();
        if (engine::Button* getAll = E::Button(*this, GetAllButton)) getAll->gameObject()->SetActive(false);
    }
}
