/*
 * Runs the endless mode's entry, from the choice of a hero to the scene change. Opening the screen
 * reads the day's entry count, shows the costs, rebuilds the hero toggles and then lets the
 * ranking panel load. A toggle reports its hero to SetEnterUnit, which keeps it in UserData's
 * endlessEnterUnit; the battle button starts StartStage, which reads that choice and the entry
 * count from the opening, pays and loads the battle. An index of -1 in the stored choice stands
 * for no hero, and startStage blocks a second entry while one is running.
 */
#include "ui/EndlessPopup.h"

#include "common/BaseSave.h"
#include "common/GameStatic.h"
#include "common/SpriteZip.h"
#include "common/TouchType.h"
#include "common/UserData.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/EndlessScorePopup.h"
#include "ui/ScreenElements.h"
#include "ui/SoundSystem.h"
#include "ui/StageEntry.h"

#include <algorithm>
#include <array>

namespace {

using E = ScreenElements;

enum Texts { RankingTitle = 0, TimeText = 1, UnitText = 2, EnergyCost = 3, EntriesText = 4, PriceText = 7 };
enum Images { UnitIllust = 0, TierFrame = 1 };
enum Objects { ChosenPanel = 0 };
// The frames used here start at position 6 of tierBg, so EnterTier 2 takes tierBg[8].
constexpr int TierFrameBase = 6;
constexpr int RunDays = 7;
constexpr int VoiceVariants = 5;

// The scheme each control-scheme control stores.
constexpr std::array<TouchType, 3> InputSchemes{TouchType::DirectOne, TouchType::DirectTwo, TouchType::PC};

// Labels of the controls beside the screen's words, by text index.
struct Label {
    int text;
    const char* word;
};
constexpr std::array Labels{Label{8, "GoBack"}, Label{9, "Battle"}, Label{10, "OneHandControl"},
                            Label{11, "TwoHandControl"}, Label{12, "KeyboardControl"}};

} // namespace

void EndlessPopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 1, 5, 10.0f, 10.0f, 10.0f);
}

void EndlessPopup::SetLanguage() {
    const GlobalData& words = GlobalData::Instance();
    E::SetText(*this, RankingTitle, words.GetWord(GlobalData::WORDNAME::WordUI, "EndlessRanking"));
    E::SetText(*this, TimeText,
               engine::Format("{0} {1}", words.GetWord(GlobalData::WORDNAME::WordUI, "RemainingTime"), RunDays));
    for (const Label& label : Labels)
        E::SetText(*this, label.text, words.GetWord(GlobalData::WORDNAME::WordUI, label.word));
}

void EndlessPopup::OnDisable() {
    SimpleUI::OnDisable();
    startStage = false;
}

void EndlessPopup::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    enterCount = StageEntry::EnterCount(DungeonType::Endless);
    // The label stops at 0 while ShowCost gets the raw count: at -2 the text ends in "x0", yet the
    // cost display still receives -2 to work with.
    E::SetText(*this, EntriesText,
               engine::Format("{0} x{1}", GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "EnterCount"),
                              std::max(enterCount, 0)));
    StageEntry::ShowCost({E::Text(*this, EnergyCost), E::Text(*this, PriceText), E::Button(*this, 1), E::Pic(*this, 0),
                          E::Pic(*this, 1)},
                         enterCount);
    SetHeroUnits();
    if (endlessScorePopup) endlessScorePopup->SetEndlessScore();
}

void EndlessPopup::SetHeroUnits() {
    UserData& data = UserData::Instance();
    // The index alone marks that no hero is chosen, and StartStage refuses to enter on it. Type
    // and tier keep their old values here, so they say nothing about a choice.
    std::get<1>(data.endlessEnterUnit) = -1;
    E::ShowObject(*this, ChosenPanel, false);
    ClearScollSlot();
    auto* group = gameObject()->GetComponent<engine::ToggleGroup>();
    for (const std::shared_ptr<Unit>& hero : data.heroList) {
        AddScrollSlot();
        engine::GameObject* slot = scrollslots.empty() ? nullptr : scrollslots.back().get();
        // Each hero is filled through the last element of scrollslots, so without one the rest of
        // the list is left out.
        if (!slot) break;
        if (auto* toggle = slot->GetComponent<EndlessHeroToggle>())
            toggle->SetUnitSlot(this, hero->isOwn, {hero->unitType, hero->index, EnterTier});
        if (auto* slotScreen = slot->GetComponent<SimpleUI>()) {
            // A reused slot may still be on from the last opening; the choice starts empty.
            if (engine::Toggle* toggle = E::Toggle(*slotScreen, 0)) {
                toggle->SetGroup(group);
                toggle->SetIsOn(false);
            }
            E::ShowObject(*slotScreen, 1, false);
        }
    }
}

void EndlessPopup::SetEnterUnit(EndlessHeroToggle::UnitInfo unitInfo) {
    UserData& data = UserData::Instance();
    data.endlessEnterUnit = unitInfo;
    const auto [type, index, tier] = unitInfo;
    const SpriteZip& zip = SpriteZip::Instance();
    if (type == UnitType::Normal) {
        E::SetSprite(*this, UnitIllust, E::SpriteAt(zip.unitNormalIllust, index));
    } else {
        E::SetSprite(*this, UnitIllust, E::SpriteAt(zip.unitHeroIllust, index));
        // The clip name joins the two-digit index, "01" and the drawn variant: hero 3 with variant
        // 2 gives "kr_hero03012".
        SoundSystem::Instance().PlayVoiceSound(
            engine::Format("kr_hero{0:D2}01{1}", index, engine::Random::Range(0, VoiceVariants)), true);
    }
    E::SetSprite(*this, TierFrame, E::SpriteAt(zip.tierBg, tier + TierFrameBase));
    E::ShowObject(*this, ChosenPanel, true);
    // A hero that is not found still gets its label, with level 0.
    const std::shared_ptr<Unit> hero = data.FindHero(index, "EndlessPopup");
    E::SetText(*this, UnitText,
               engine::Format("Lv {0}\n", hero ? hero->level : 0) +
                   GlobalData::Instance().GetWord(GlobalData::WORDNAME::HeroName, "Hero_" + std::to_string(index)));
}

void EndlessPopup::SetInput(int index) {
    // Other indexes leave the saved scheme as it is.
    if (index < 0 || index >= static_cast<int>(InputSchemes.size())) return;
    BaseSave::SaveBinary("TouchType", static_cast<int>(InputSchemes[static_cast<std::size_t>(index)]));
}

// Both checks come before the first spending, so a refused entry costs nothing. Each way out
// clears startStage; a path that forgot to would leave the battle button dead until the screen is
// disabled.
engine::Routine EndlessPopup::StartStage() {
    UserData& data = UserData::Instance();
    if (std::get<1>(data.endlessEnterUnit) == -1) {
        startStage = false;
        co_return;
    }
    if (!StageEntry::CanPay(enterCount)) {
        StageEntry::OpenEnergyShortage();
        startStage = false;
        co_return;
    }
    StageEntry::SpendEnergy();
    // A free entry takes energy and a ticket; from a count of 0 down the gem price comes on top.
    // The price is worked out from the count read at the opening, the same one the costs on the
    // screen were shown for.
    if (enterCount <= 0) StageEntry::PayGems(StageEntry::Price(enterCount));
    StageEntry::UseDungeonTicket(DungeonType::Endless);
    // The stage kind is set and the scene left only once this wait is over, after the payments
    // above were made.
    co_await StageEntry::QueueIdle();
    GameStatic::stageType = StageType::Endless;
    data.dungeonStage = 0;
    StageEntry::ChangeScene(StageEntry::BattleScene);
    startStage = false;
}

void EndlessPopup::ButtonFuntion(const std::string& btnname, const std::string&) {
    if (btnname == "CancleBtn") {
        SetClosePopUp(0);
    } else if (btnname == "BATTLEBtn") {
        if (startStage) return;
        // Raised before the routine starts, because the routine lowers it itself: set afterwards,
        // it could stay up after an entry that was refused at once.
        startStage = true;
        StartCoroutine(StartStage());
    }
}
