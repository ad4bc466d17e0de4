/*
 * Keeps the party of one stage kind in step between the player state, the member views and the
 * list of owned units. Opening waits for the equipment reply, builds the list, then draws the
 * members. A placement writes the place on the unit through EnterChange, and SetPartImage must
 * follow it to read the members back and redraw them. The unit being placed travels in choiceUnit,
 * which both the placing and the drawing use and which SetPartImage clears at its end.
 */
#include "popups/party/PartyPopup.h"

#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "popups/hero/ListSlots.h"
#include "popups/party/PartySlot.h"
#include "popups/unit/CharacterInfoPopup.h"
#include "popups/unit/UnitFace.h"
#include "ui/MainPopup.h"
#include "ui/ScreenElements.h"
#include "ui/SeasonPopup.h"
#include "ui/SoundSystem.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using E = ScreenElements;
using WORDNAME = GlobalData::WORDNAME;

struct Label {
    int text;
    const char* word;
};
constexpr std::array<Label, 6> Labels{{
    {0, "PartySetting"},
    {1, "TeamPower"},
    {4, "Yes"},
    {9, "Cancle"},
    {10, "Enter1"},
    {16, "EnterUnitChoicePutPlace"},
}};
constexpr std::array<const char*, 6> StatLabels{"Level", "Job", "Power", "Range", "AttackSpeed", "SpecialSkill"};
// All six stat words share this one text box, a line for each.
constexpr int StatLabelText = 5;

// The buttons by name: a place chosen first, a place for the unit being placed.
constexpr std::array<std::string_view, PartyPopup::Places> PlaceButtons{"Hero1Btn", "Hero2Btn", "Hero3Btn"};
constexpr std::array<std::string_view, PartyPopup::Places> ChooserButtons{"PartySettingSlot1", "PartySettingSlot2",
                                                                          "PartySettingSlot3"};

// Gives the place, 0 to 2, that a button name stands for, or -1 when the name is not in the list.
int IndexOf(const std::array<std::string_view, PartyPopup::Places>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::string MemberName(const CommonStatusInfo& unit) {
    const GlobalData& words = GlobalData::Instance();
    return unit.unitType == UnitType::Hero
               ? words.GetWord(WORDNAME::HeroName, engine::Format("Hero_{0}", unit.index))
               : words.GetWord(WORDNAME::NormalUnitName, engine::Format("Normal_{0}", unit.index));
}

} // namespace

void PartyPopup::StartUp() {
    SimpleUI::StartUp();
    contentAddSize = ContentAddSize;
    // Until the first drawing the places hold blank records instead of null. EnterChange tells
    // them from real members by their missing slotIndexs.
    for (std::shared_ptr<CommonStatusInfo>& member : slotUnits)
        member = std::make_shared<CommonStatusInfo>();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 0, SlotsPerRow, SlotGap, SlotGap, SlotGap);
}

void PartyPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    for (const Label& label : Labels)
        E::SetText(*this, label.text, words.GetWord(WORDNAME::WordUI, label.word));
    std::string stats;
    for (const char* word : StatLabels)
        stats += words.GetWord(WORDNAME::WordUI, word) + "\n";
    E::SetText(*this, StatLabelText, stats);
}

void PartyPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (const int place = IndexOf(PlaceButtons, btnname); place != -1) {
        SlotChoice(place);
    } else if (const int chosen = IndexOf(ChooserButtons, btnname); chosen != -1) {
        // The order matters: the redraw reads the places from the player state, so the new place
        // must be stored first. The redraw also hides the chooser.
        EnterChange(chosen);
        SetPartImage();
    } else if (btnname == "ParttySettingBtn") {
        SetOpenPopUp(StageType::CampaignStage);
    } else if (btnname == "EnterBtn") {
        // The unit comes from an earlier press in the list; after a redraw there is none, and the
        // button does nothing.
        if (choiceUnit) ChoiceEnterUnit();
    } else if (btnname == "CancleBtn") {
        if (EnterUnitInfo) EnterUnitInfo->SetActive(false);
    } else if (btnname == "DoneBtn") {
        Done();
    }
}

// ---- Opening ----

void PartyPopup::SetOpenPopUp(StageType stageType) {
    // Stored before the requests because the callback, the list and the drawing all read the stage
    // from here.
    choiceStage = stageType;
    UserData::Request(NetWorkURLType::Get_NormalCharacts, HTTPMethods::GET, {});
    const engine::Ref<PartyPopup> self(this);
    // The list is built only in this reply because a hero's power, which orders it, depends on the
    // equipment worn.
    UserData::Request(NetWorkURLType::Get_Equipments, HTTPMethods::GET, {}, [self] {
        if (!self) return;
        // This overload shows the screen and rebuilds the list; the members are drawn after it,
        // and the screen that asked is closed last.
        self->SetOpenPopUp();
        self->SetPartImage();
        if (self->choiceStage == StageType::CampaignStage) {
            if (self->mainPopup) self->mainPopup->SetClosePopUp(0);
        } else if (self->choiceStage == StageType::Season || self->choiceStage == StageType::Weekly) {
            if (self->seasonPopup) self->seasonPopup->SetClosePopUp(0);
        }
    });
}

void PartyPopup::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    SetPartySlot();
}

void PartyPopup::SetPartySlot() {
    ClearScollSlot();
    UserData& data = UserData::Instance();
    const auto add = [this](std::shared_ptr<CommonStatusInfo> unit) {
        AddScrollSlot(10.0f);
        // The slot just added is the last one. Drawing it also sets its power, which the sort at
        // the end needs.
        if (auto* slot = ListSlots::Of<PartySlot>(scrollslots.back())) slot->SetPartySlot(choiceStage, std::move(unit));
    };
    // The hero list also holds heroes the player does not own, so these are filtered out; every
    // copy of a normal unit gets a slot of its own.
    for (const std::shared_ptr<Unit>& hero : data.heroList)
        if (hero && hero->isOwn) add(hero);
    const std::map<int, UserData::ItemList>& units = data.ownItemList[ItemType::Unit];
    for (int kind = 0; kind < static_cast<int>(units.size()); ++kind)
        if (const auto copies = units.find(kind); copies != units.end())
            for (const std::shared_ptr<Item>& unit : copies->second)
                add(unit);
    if (scrollcontent)
        scrollcontent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                 scrollcontent->rect().height + static_cast<float>(ContentAddSize));
    // Heroes and normal units are counted together, one for each slot.
    E::SetText(*this, OwnCountText,
               engine::Format("{0} {1}/000", GlobalData::Instance().GetWord(WORDNAME::WordUI, "OwnUnit"),
                              static_cast<int>(scrollslots.size())));
    Sort();
}

void PartyPopup::Sort() {
    ListSlots::SortDescending<PartySlot>(*this, [](const PartySlot& slot) { return slot.power; });
}

// ---- Placing a member ----

void PartyPopup::SlotChoice(int index) {
    if (index < 0 || index >= Places) return;
    if (choiceParty && choiceParty->activeInHierarchy()) return;
    // The old highlight goes off before the new one comes on, so one place at most is lit.
    // Pressing the same place again leaves it chosen.
    ShowHighlight(slotStateIndex, false);
    slotStateIndex = index;
    ShowHighlight(slotStateIndex, true);
    isSloState = true;
}

void PartyPopup::SetParty(std::shared_ptr<CommonStatusInfo> unit) {
    if (!unit) return;
    choiceUnit = std::move(unit);
    if (isSloState) {
        // The choice of a place serves one unit; the next press in the list opens the unit details
        // unless a place is chosen again.
        isSloState = false;
        ShowHighlight(slotStateIndex, false);
        EnterChange(slotStateIndex);
        SetPartImage();
    } else if (characterInfoPopup) {
        // The unit stays in choiceUnit while the details are open, so "EnterBtn" can go on to
        // place it.
        characterInfoPopup->Open(choiceUnit, true);
    }
}

void PartyPopup::ChoiceEnterUnit(std::shared_ptr<CommonStatusInfo> unit) {
    if (!unit) return;
    choiceUnit = std::move(unit);
    ChoiceEnterUnit();
}

void PartyPopup::ChoiceEnterUnit() {
    if (!choiceUnit) return;
    if (EnterUnitInfo) EnterUnitInfo->SetActive(false);
    // From here until a member is drawn, SlotChoice ignores the place buttons and only the
    // chooser's buttons pick a place.
    if (choiceParty) choiceParty->SetActive(true);
    E::SetSprite(*this, PlacingIcon, UnitFace::Icon(*choiceUnit));
    E::SetText(*this, PlacingLevelText, engine::Format("Lv{0}", choiceUnit->level));
}

void PartyPopup::EnterChange(int index) {
    // The chooser's places are reached only with a unit being placed.
    if (!choiceUnit || index < 0 || index >= Places) return;
    // This is the member as of the last drawing; the array itself is not updated here.
    const std::shared_ptr<CommonStatusInfo>& member = slotUnits[static_cast<std::size_t>(index)];
    // The empty records of a screen that has drawn no party yet hold no place.
    if (member && member->slotIndexs) member->SetEnterSlot(choiceStage, -1);
    // The old member leaves before the new one enters. If the unit already holds this place, it
    // gets -1 and then the place again; the other order would drop it from the party.
    choiceUnit->SetEnterSlot(choiceStage, index);
    // One placement can change the mark of two units, the one that left and the one that came, so
    // the whole list is marked anew.
    for (PartySlot* slot : ListSlots::All<PartySlot>(*this))
        slot->UpdateSelected(choiceStage);
}

void PartyPopup::SetPartImage() {
    UserData::Instance().FindEnterSlotUnits(choiceStage, slotUnits);
    float sum = 0.0f;
    for (int i = 0; i < Places; ++i) {
        const std::shared_ptr<CommonStatusInfo>& member = slotUnits[static_cast<std::size_t>(i)];
        // For an empty place the view and the label are only hidden; the picture and text of the
        // former member stay in them until the next one is drawn.
        if (!member) {
            E::ShowObject(*this, FirstMemberView + i, false);
            E::ShowObject(*this, FirstMemberLabel + i, false);
            continue;
        }
        // SetEnterPartyImage takes its unit from choiceUnit, so each member is lent to it in turn,
        // replacing the unit that was being placed.
        choiceUnit = member;
        SetEnterPartyImage(i);
        sum += PartySlot::MemberPower(*member);
    }
    // Nothing is being placed any more; otherwise the last member drawn would count as the unit
    // for "EnterBtn".
    choiceUnit = nullptr;
    E::SetText(*this, TeamPowerText, std::to_string(engine::Mathf::RoundToInt(sum)));
}

void PartyPopup::SetEnterPartyImage(int index) {
    if (!choiceUnit || index < 0 || index >= Places) return;
    const CommonStatusInfo& member = *choiceUnit;
    E::ShowObject(*this, FirstMemberView + index, true);
    E::ShowObject(*this, FirstMemberLabel + index, true);
    // Drawing a member ends a placement, so the chooser closes here.
    if (choiceParty) choiceParty->SetActive(false);
    const bool hero = member.unitType == UnitType::Hero;
    const SpriteZip& zip = SpriteZip::Instance();
    E::SetText(*this, FirstMemberText + index, engine::Format("LV {0}\n", member.level) + MemberName(member));
    E::SetSprite(*this, FirstCard + index,
                 E::SpriteAt(hero ? zip.heroCardIlluset : zip.normalCardIlluset, member.index));
    // A hero with index 3 and a draw of 4 asks for "kr_hero03024". Each redraw of the party asks
    // for a voice for every hero in it, not just for the one newly placed.
    if (hero)
        SoundSystem::Instance().PlayVoiceSound(
            engine::Format("kr_hero{0:D2}02{1}", member.index, engine::Random::Range(0, VoiceVariants)), true);
    E::SetSprite(*this, FirstTierFrame + index, E::Pic(*this, member.tier));
}

void PartyPopup::ShowHighlight(int index, bool shown) const {
    E::ShowObject(*this, FirstHighlight + index, shown);
}

// ---- Done ----

void PartyPopup::Done() {
    // A place chosen but not filled is given up on leaving, or the next unit pressed after a
    // reopening would go straight into it.
    isSloState = false;
    ShowHighlight(slotStateIndex, false);
    if (choiceStage == StageType::CampaignStage) {
        if (mainPopup) mainPopup->SetOpenPopUp();
    } else if ((choiceStage == StageType::Season || choiceStage == StageType::Weekly) && seasonPopup) {
        const engine::Ref<PartyPopup> self(this);
        // Season opens at index 0 and weekly at 1. This screen stays open until the season screen
        // runs the callback, which closes it.
        seasonPopup->SetOpenPopUp(choiceStage == StageType::Season ? 0 : 1, [self] {
            if (self) self->SetClosePopUp(0);
        });
    }
}
