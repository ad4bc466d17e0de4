/*
 * Shows one unit in detail, with its values, texts, pictures and in-game preview, above a strip of
 * units that is filled on opening. Open picks the strip's units and hands the chosen one to
 * SetUnitInfo, which branches into the hero or the normal-unit texts and then marks the matching
 * slot; a successful level-up ends in SetUnitInfo too. The shared state is choiceUnit: the
 * preview, voices, level-up and party button act on it, so it is set before anything that reads
 * it. The tables at the top tie tabs to pages and text indexes to word keys.
 */
#include "popups/unit/CharacterInfoPopup.h"

#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/LayoutRebuilder.h"
#include "popups/hero/ListSlots.h"
#include "popups/party/PartyPopup.h"
#include "popups/unit/CharacterSlot.h"
#include "ui/ScreenElements.h"
#include "ui/SoundSystem.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>

namespace {

using E = ScreenElements;
using WORDNAME = GlobalData::WORDNAME;

// Same order as the rows SetValues writes: labels and values are two separate text blocks that
// line up row by row, so a change here needs the same change there.
constexpr std::array<const char*, 5> ValueLabels{"Level", "Job", "Power", "Range", "AttackSpeed"};

// What each tab shows while it is on.
struct TabPage {
    // Must equal the toggle's name, since ToggleFuntion finds the row by it.
    std::string_view tab;
    int page;
    bool preview;
};
constexpr std::array<TabPage, 3> TabPages{{
    {"BattleTab", CharacterInfoPopup::BattlePage, true},
    {"StoryTab", CharacterInfoPopup::StoryPage, false},
    {"SoundTab", CharacterInfoPopup::SoundPage, false},
}};

// The hero texts from the word table HeroExplain, by text index; the inserted number, if any,
// is filled in by SetHeroInfo.
enum class Insertion { None, Damage, SkillDamage, SpecialSkill };
struct HeroText {
    int text;
    const char* key;
    Insertion insertion = Insertion::None;
};
constexpr std::array<HeroText, 8> HeroTexts{{
    {12, "Hero_A_{0}", Insertion::Damage},
    {14, "Hero_AE_{0}"},
    {15, "Hero_S_{0}", Insertion::SkillDamage},
    {17, "Hero_SE_{0}", Insertion::SpecialSkill},
    {18, "Hero_Plus_{0}"},
    {19, "Hero_Minus_{0}"},
    {20, "Hero_B_{0}"},
    {21, "Hero_N_{0}"},
}};
// Indexes in the gaps of HeroTexts. SetHeroInfo empties them so that nothing stays from the unit
// shown before.
constexpr std::array<int, 2> ClearedHeroTexts{13, 16};

// The special-skill number of the heroes whose explanation has one: multiple x tier + offset.
struct SkillNumber {
    int hero;
    int multiple;
    int offset;
};
// For hero 5 at tier 2 this gives 5 x 2 + 5 = 15. A hero without a row gets an empty insertion.
constexpr std::array<SkillNumber, 3> SkillNumbers{{
    {1, 1, 3}, // Belnoa
    {5, 5, 5}, // Winia
    {9, 1, 1}, // Quillame
}};

std::string Word(WORDNAME table, const std::string& key) {
    return GlobalData::Instance().GetWord(table, key);
}

// A value rounded to the nearest whole number, halves to even, as the descriptions show it.
std::string Rounded(float value) {
    return std::to_string(engine::Mathf::RoundToInt(value));
}

std::string JobWord(int index) {
    return Word(WORDNAME::NormalUnitName, engine::Format("Normal_{0}", index));
}

// Levelling takes one scroll more than the current level, and the level must be below the user's:
// a unit at level 4 needs user level 5 and 5 scrolls. This decides how the button looks and
// reacts; UnitLevelUp goes by what LevelUp itself reports.
bool AbleLevelUp(const CommonStatusInfo& unit) {
    const UserData& data = UserData::Instance();
    return unit.level < data.UserLevel() && data.goodsinfo.experienceScroll[0] >= unit.level + 1;
}

} // namespace

void CharacterInfoPopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::horizontal_scroll, gameObject(), 0, 1, SlotGap, SlotGap, FirstGap);
    SetCurrentScrollInfo();
}

void CharacterInfoPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    std::string labels;
    // The break goes before every label but the first, so the block has neither a leading nor a
    // trailing empty line.
    for (const char* label : ValueLabels)
        labels += (labels.empty() ? "" : "\n") + Word(WORDNAME::WordUI, label);
    E::SetText(*this, LabelText, labels);
    E::SetText(*this, EnterText, Word(WORDNAME::WordUI, "Enter1"));
    E::SetText(*this, LevelUpText, Word(WORDNAME::WordUI, "LevelUp"));
}

void CharacterInfoPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "EnterBtn") {
        SetParty();
    } else if (btnname == UnitLevelUpButtonName) {
        UnitLevelUp();
    }
}

void CharacterInfoPopup::ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) {
    SimpleUI::ToggleFuntion(togglename, tagname, ison);
    const auto tab = std::find_if(TabPages.begin(), TabPages.end(),
                                  [&togglename](const TabPage& row) { return row.tab == togglename; });
    // Toggles without a row in TabPages are left to the base class.
    if (tab == TabPages.end()) return;
    // A tab handles just its own page: turning on shows it, turning off hides it.
    E::ShowObject(*this, tab->page, ison);
    if (!tab->preview) return;
    ShowPreview(ison);
    if (ison && choiceUnit && mIniInGameInfo) mIniInGameInfo->PlayerActive(*choiceUnit);
}

// ---- Opening and closing ----

void CharacterInfoPopup::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    if (engine::Toggle* battle = E::Toggle(*this, BattleTab)) battle->SetIsOn(true);
    // The page area and the preview are shown directly, so opening does not depend on the battle
    // toggle reporting a change when it was already on.
    E::ShowObject(*this, PageArea, true);
    ShowPreview(true);
}

void CharacterInfoPopup::SetClosePopUp(int state) {
    SimpleUI::SetClosePopUp(state);
    if (popuppanel) popuppanel->SetActive(false);
    ShowPreview(false);
}

void CharacterInfoPopup::ShowPreview(bool shown) const {
    if (engine::Component* preview = mIniInGameInfo.component()) preview->gameObject()->SetActive(shown);
}

// False as well when a parent of the preview is switched off, so SetUnitInfo does not start a unit
// in a preview that can't be seen.
bool CharacterInfoPopup::PreviewShown() const {
    const engine::Component* preview = mIniInGameInfo.component();
    return preview && preview->gameObject()->activeInHierarchy();
}

// For the party choice (showAllType) this gives the owned heroes followed by the normal units.
// Otherwise it keeps to the kind of the given unit, and heroes not yet owned also appear once they
// have UnlockPieceCount pieces.
std::vector<std::shared_ptr<CommonStatusInfo>> CharacterInfoPopup::StripUnits(const CommonStatusInfo& unit,
                                                                              bool showAllType) {
    UserData& data = UserData::Instance();
    std::vector<std::shared_ptr<CommonStatusInfo>> units;
    const bool heroes = showAllType || unit.unitType == UnitType::Hero;
    const bool normals = showAllType || unit.unitType != UnitType::Hero;
    if (heroes)
        for (const std::shared_ptr<Unit>& hero : data.heroList)
            if (hero && (hero->isOwn || (!showAllType && hero->piece > Unit::UnlockPieceCount - 1)))
                units.push_back(hero);
    // Copies are listed singly, so two copies of one kind make two slots.
    if (normals)
        for (const auto& [kind, copies] : data.ownItemList[ItemType::Unit])
            units.insert(units.end(), copies.begin(), copies.end());
    return units;
}

void CharacterInfoPopup::Open(std::shared_ptr<CommonStatusInfo> unit, bool showAllType) {
    if (!unit) return;
    // Set before SetOpenPopUp, because switching the battle tab on can run ToggleFuntion, which
    // puts choiceUnit into the preview.
    choiceUnit = unit;
    SetOpenPopUp();
    // The button that sends the unit to the party is offered just when the strip was opened for
    // all types.
    if (engine::Button* enter = E::Button(*this, EnterButton)) enter->gameObject()->SetActive(showAllType);

    ClearScollSlot();
    for (const std::shared_ptr<CommonStatusInfo>& shown : StripUnits(*unit, showAllType)) {
        AddScrollSlot();
        if (auto* slot = ListSlots::Of<CharacterSlot>(scrollslots.back())) slot->SetPartySlot(GameStatic::stageType, shown);
    }
    // Tier decides first, then level: tier 3 at level 1 stands before tier 2 at level 9. Slots
    // without a unit count as -1 and go last.
    ListSlots::SortDescending<CharacterSlot>(*this, [](const CharacterSlot& slot) {
        return slot.unit ? std::tuple(slot.unit->tier, slot.unit->level) : std::tuple(-1, -1);
    });
    // Comes after the sorting, so that the strip scrolls to the slot's final place.
    SetUnitInfo(choiceUnit, true);
}

// ---- The shown unit ----

void CharacterInfoPopup::SetUnitInfo(std::shared_ptr<CommonStatusInfo> unit, bool isScrollTo) {
    if (!unit) return;
    // The parameter is a copy, so callers may pass choiceUnit itself. The reference below stays
    // valid as long as choiceUnit is not reassigned during this call.
    choiceUnit = std::move(unit);
    const CommonStatusInfo& shown = *choiceUnit;
    engine::Button* levelUp = unitLevelUpButton();
    // Hidden for everyone first; SetNormalInfo shows it again, which leaves heroes without it.
    if (levelUp) levelUp->gameObject()->SetActive(false);
    const bool hero = shown.unitType == UnitType::Hero;

    // A normal unit has the battle page only.
    engine::Toggle* battle = E::Toggle(*this, BattleTab);
    // Done before the preview check below: leaving the story or sound tab brings the preview back,
    // and it must then receive this unit.
    if (!hero && battle && !battle->isOn()) {
        battle->SetIsOn(true);
        E::ShowObject(*this, PageArea, true);
        ShowPreview(true);
    }
    if (PreviewShown() && mIniInGameInfo) mIniInGameInfo->PlayerActive(shown);

    const std::array<float, 5> stats = UserData::Instance().UnitStatus(shown.unitType, shown.index, shown.listIndex);
    SetTabsUsable(hero);
    if (hero) {
        // A record marked as hero that is not a Unit skips the hero texts and still gets its
        // values.
        if (const auto* heroRecord = dynamic_cast<const Unit*>(&shown)) SetHeroInfo(*heroRecord);
        SetValues(shown, JobWord(shown.index), stats);
    } else {
        SetNormalInfo(shown, stats);
    }
    MarkSelected(&shown, isScrollTo);
    // The stats group holds fitted texts: the second pass settles the sizes the first one found.
    for (int pass = 0; pass < 2; ++pass)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(statsLayer.get());
}

// The battle tab stays usable for both kinds; the story and sound tabs need a hero.
void CharacterInfoPopup::SetTabsUsable(bool heroPages) const {
    for (int tab : {BattleTab, StoryTab, SoundTab})
        if (engine::Toggle* toggle = E::Toggle(*this, tab)) toggle->SetInteractable(tab == BattleTab || heroPages);
}

// Writes level, job and the first three stats, the stats without decimals, in the row order of
// ValueLabels.
void CharacterInfoPopup::SetValues(const CommonStatusInfo& unit, const std::string& job,
                                   const std::array<float, 5>& stats) const {
    E::SetText(*this, ValueText,
               engine::Format("{0}\n", unit.level) + job + "\n" + engine::FormatNumber(stats[0], "F0") + "\n" +
                   engine::FormatNumber(stats[1], "F0") + "\n" + engine::FormatNumber(stats[2], "F0") + "\n");
}

void CharacterInfoPopup::SetNormalInfo(const CommonStatusInfo& unit, const std::array<float, 5>& stats) {
    const int scrolls = UserData::Instance().goodsinfo.experienceScroll[0];
    // Owned over needed, padded to two digits: 3 scrolls at level 4 read "03/05".
    E::SetText(*this, ScrollText, engine::Format("{0:D2}/{1:D2}", scrolls, unit.level + 1));
    if (engine::Button* levelUp = unitLevelUpButton()) {
        levelUp->gameObject()->SetActive(true);
        const bool able = AbleLevelUp(unit);
        levelUp->SetInteractable(able);
        // A null material returns the button to its normal look after an earlier unit had turned
        // it gray.
        if (engine::Image* face = levelUp->GetComponent<engine::Image>()) face->material = able ? nullptr : grayscale;
    }
    // A normal unit's name also fills its job row.
    const std::string name = JobWord(unit.index);
    SetValues(unit, name, stats);

    for (const engine::Ref<engine::GameObject>& layer : {panLayer, advLayer, ultimateSkillLayer})
        if (layer) layer->SetActive(false);
    const SpriteZip& zip = SpriteZip::Instance();
    for (int image : {IllustImage, SecondIllustImage})
        E::SetSprite(*this, image, E::SpriteAt(zip.unitNormalIllust, unit.index));
    if (engine::Image* mark = E::Image(*this, StoryMarkImage)) {
        mark->sprite = nullptr;
        // Without a sprite the image would draw a blank box; the clear colour hides it until
        // SetHeroInfo sets it back to white.
        mark->color = engine::Color::clear;
    }

    E::SetText(*this, NameText, name);
    const auto explain = [&unit](const char* key) {
        return Word(WORDNAME::NormalExplain, engine::Format(key, unit.index));
    };
    E::SetText(*this, FirstDescription, explain("Normal_B_{0}"));
    E::SetText(*this, FirstDescription + 1, Insert(explain("Normal_A_{0}"), Rounded(stats[0])));
    E::SetText(*this, FirstDescription + 2, explain("Normal_AE_{0}"));
    // Empties the remaining descriptions, which may still hold the texts of a hero.
    for (int text = FirstDescription + 3; text <= LastDescription; ++text)
        E::SetText(*this, text, {});
}

void CharacterInfoPopup::SetHeroInfo(const Unit& hero) {
    for (const engine::Ref<engine::GameObject>& layer : {panLayer, advLayer, ultimateSkillLayer})
        if (layer) layer->SetActive(true);
    const int i = hero.index;
    const SpriteZip& zip = SpriteZip::Instance();
    for (int image : {IllustImage, SecondIllustImage})
        E::SetSprite(*this, image, E::SpriteAt(zip.unitHeroIllust, i));
    if (engine::Image* mark = E::Image(*this, StoryMarkImage)) {
        // Integer division gives three neighbouring heroes one mark: indexes 3, 4 and 5 all use
        // FirstStoryMark + 1.
        mark->sprite = E::Pic(*this, i / 3 + FirstStoryMark);
        mark->color = engine::Color::white;
    }

    const float damage = UserData::Instance().UnitStatus(hero.unitType, hero.index, hero.listIndex)[0];
    // Stays 0 when the hero has no skill record, and the skill text then shows 0. Otherwise it
    // multiplies the damage: 50 with an attackDamage of 1.5 reads 75.
    float skillDamage = 0.0f;
    if (const auto& skills = DataManager::Instance().skillData) {
        const auto skill = skills->find(i);
        if (skill != skills->end() && skill->second) skillDamage = skill->second->attackDamage;
    }
    E::SetText(*this, NameText, Word(WORDNAME::HeroName, engine::Format("Hero_{0}", i)));
    for (const HeroText& row : HeroTexts) {
        const std::string word = Word(WORDNAME::HeroExplain, engine::Format(row.key, i));
        switch (row.insertion) {
        case Insertion::None: E::SetText(*this, row.text, word); break;
        case Insertion::Damage: E::SetText(*this, row.text, Insert(word, Rounded(damage))); break;
        case Insertion::SkillDamage: E::SetText(*this, row.text, Insert(word, Rounded(damage * skillDamage))); break;
        case Insertion::SpecialSkill: E::SetText(*this, row.text, Insert(word, HeroSkilleExplain(hero))); break;
        }
    }
    for (int text : ClearedHeroTexts)
        E::SetText(*this, text, {});
}

std::string CharacterInfoPopup::HeroSkilleExplain(const Unit& hero) {
    const auto number = std::find_if(SkillNumbers.begin(), SkillNumbers.end(),
                                     [&hero](const SkillNumber& row) { return row.hero == hero.index; });
    return number == SkillNumbers.end() ? std::string() : std::to_string(number->multiple * hero.tier + number->offset);
}

// Replaces every "%%": "Deals %% damage" with "75" becomes "Deals 75 damage". The search resumes
// behind the inserted value, so that value is not scanned again, and an empty value simply removes
// the mark.
std::string CharacterInfoPopup::Insert(std::string word, const std::string& value) {
    static constexpr std::string_view Mark = "%%";
    for (std::size_t at = word.find(Mark); at != std::string::npos; at = word.find(Mark, at + value.size()))
        word.replace(at, Mark.size(), value);
    return word;
}

void CharacterInfoPopup::MarkSelected(const CommonStatusInfo* shown, bool isScrollTo) {
    for (auto listed = scrollslots.rbegin(); listed != scrollslots.rend(); ++listed) {
        auto* slot = ListSlots::Of<CharacterSlot>(*listed);
        if (!slot) continue;
        // Compares the records' addresses, not their kind, so of two equal copies just the shown
        // one is marked.
        const bool selected = slot->unit.get() == shown;
        slot->SetSelected(selected);
        if (selected && isScrollTo) SetHorizontalSlotToContentPosition((*listed)->rectTransform());
    }
}

// ---- Voices, level-up and the party choice ----

void CharacterInfoPopup::PlayInGameVoice(int voiceIndex) {
    // Voices exist here for heroes alone; a normal unit or no unit plays nothing.
    if (!choiceUnit || choiceUnit->unitType != UnitType::Hero) return;
    // Hero 3 with voice 2 and random variant 1 asks for "kr_hero03021".
    SoundSystem::Instance().PlayVoiceSound(
        engine::Format("kr_hero{0:D2}0{1}{2}", choiceUnit->index, voiceIndex, engine::Random::Range(0, VoiceVariants)),
        true);
}

void CharacterInfoPopup::UnitLevelUp() {
    engine::Debug::Log("unit level up");
    if (!choiceUnit) {
        engine::Debug::Log("choiceUnit has null");
        return;
    }
    if (choiceUnit->unitType == UnitType::Hero) return;
    UserData& data = UserData::Instance();
    std::shared_ptr<Item> copy;
    if (UserData::ItemList* copies = data.FindItemList(ItemType::Unit, choiceUnit->index, "UnitLevelUp")) {
        // Looks for the very record on show among the copies of its kind. The list yields it as an
        // Item, which is what LevelUp is called on.
        const auto listed = std::find(copies->begin(), copies->end(), choiceUnit);
        if (listed != copies->end()) copy = *listed;
    }
    if (!copy) {
        engine::Debug::LogError("UnitLevelUp: the shown unit is not among the owned units");
        return;
    }
    bool isUp = false;
    copy->LevelUp(isUp);
    // LevelUp reports through isUp; without a rise nothing is redrawn.
    if (!isUp) return;
    // The strip's slot is refilled before the unit is shown again, so that it keeps its selection.
    for (CharacterSlot* slot : ListSlots::All<CharacterSlot>(*this))
        if (slot->unit == choiceUnit) slot->SetPartySlot(GameStatic::stageType, choiceUnit);
    // No scrolling here: the player stays at the same place in the strip.
    SetUnitInfo(choiceUnit, false);
}

void CharacterInfoPopup::SetParty() {
    // Held locally before closing, so the hand-over does not depend on what closing does to
    // choiceUnit. If no PartyPopup is found, the popup just closes.
    const std::shared_ptr<CommonStatusInfo> unit = choiceUnit;
    SetClosePopUp(0);
    auto* party = GlobalData::FindObjectScript<PartyPopup>("PartyPopup");
    if (party && unit) party->ChoiceEnterUnit(unit);
}
