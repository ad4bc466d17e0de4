#pragma once

#include "common/CommonStatusInfo.h"
#include "common/StageType.h"
#include "common/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/PartyScreen.h"
#include "ui/SimpleUI.h"

#include <memory>
#include <string>

class CharacterInfoPopup;
class MainPopup;
class SeasonPopup;

// The party of three of one stage kind: every owned hero and normal unit as a PartySlot (five a
// row, by member power), the three members with their card art and the team power, and the two
// ways of placing a member: a place first ("Hero1Btn" to "Hero3Btn"), then a unit of the list; or a
// unit first (the unit details in party-choice mode), then a place in the slot chooser. A member's
// place is stored on the member itself, and every change is pushed at once through its record. The
// lobby opens it for the campaign party ("ParttySettingBtn"), the season and weekly screen for its
// own. Its scene object is named "PartyPopup", by which the list's slots and the unit details find
// it.
//
// Scene elements: uiObjs 0 to 2 the member views and 3 to 5 their labels' boxes, 6 to 8 the place
// highlights; images 2 the icon of the unit being placed, 3 to 5 the members' card art, 6 to 8 their
// tier frames; textBoxes 0 and 1 the title and the team-power label, 2 the team power, 3 the owned
// count, 4 the done button's word, 5 the stat labels, 9 and 10 the cancel and enter buttons' words,
// 13 to 15 the members' labels, 16 the chooser's prompt, 17 the level of the unit being placed;
// btns "Hero1Btn" to "Hero3Btn", "PartySettingSlot1" to "PartySettingSlot3" (btns 3 to 5), "EnterBtn",
// "CancleBtn", "DoneBtn" and the lobby's "ParttySettingBtn"; pics 0 to 5 the tier frames.
class PartyPopup : public SimpleUI, public PartyScreen {
public:
    static constexpr int Places = 3;
    enum Objects { FirstMemberView = 0, FirstMemberLabel = 3, FirstHighlight = 6 };
    enum Images { PlacingIcon = 2, FirstCard = 3, FirstTierFrame = 6 };
    enum Texts { TeamPowerText = 2, OwnCountText = 3, FirstMemberText = 13, PlacingLevelText = 17 };
    // The list: five slots a row, 10 apart, the first row 10 below the top, 200 more below the last.
    static constexpr int SlotsPerRow = 5;
    static constexpr float SlotGap = 10.0f;
    static constexpr int ContentAddSize = 200;
    static constexpr int VoiceVariants = 5;

    // A panel that a placing hides.
    engine::Ref<engine::GameObject> EnterUnitInfo;
    // The chooser of the place for the unit being placed.
    engine::Ref<engine::GameObject> choiceParty;
    engine::Ref<MainPopup> mainPopup;
    engine::Ref<SeasonPopup> seasonPopup;
    engine::Ref<CharacterInfoPopup> characterInfoPopup;
    // The unit being placed or drawn.
    std::shared_ptr<CommonStatusInfo> choiceUnit;
    StageType choiceStage = StageType::CampaignStage;
    // The members by place; none for an empty place.
    UserData::EnterSlotUnits slotUnits{};
    // A place was chosen first.
    bool isSloState = false;
    int slotStateIndex = 0;

    const UserData::EnterSlotUnits& SlotUnits() const { return slotUnits; }
    bool IsSlotState() const { return isSloState; }

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void SetLanguage() override;
    // The list as a vertical grid, and the empty members.
    void StartUp() override;
    // The base open, then the list anew.
    void SetOpenPopUp() override;
    // Fetches the owned units and equipment, then opens on the party of `stageType`, draws it and
    // closes the screen that asked: the lobby main screen for the campaign, the season screen for the
    // season and weekly dungeons. A fetch that fails for good leaves the screen shut.
    void SetOpenPopUp(StageType stageType) override;
    // Chooses place `index` first; ignored while the slot chooser shows.
    void SlotChoice(int index) override;

    // The list of the owned heroes and normal units, by power.
    void SetPartySlot();
    // The list by member power, highest first.
    void Sort();
    // A list slot was pressed: the unit goes to the place chosen first, or the unit details open on
    // it in party-choice mode.
    void SetParty(std::shared_ptr<CommonStatusInfo> unit);
    // The unit details ask to place `unit`: the slot chooser shows for it.
    void ChoiceEnterUnit(std::shared_ptr<CommonStatusInfo> unit);
    void ChoiceEnterUnit();
    // Puts the unit being placed at place `index`; the member there leaves first.
    void EnterChange(int index);
    // Draws the members and the team power: the sum of their powers, shown to the nearest whole
    // number, halves to even.
    void SetPartImage();
    // Draws the unit being placed as the member at place `index`.
    void SetEnterPartyImage(int index);

private:
    void ShowHighlight(int index, bool shown) const;
    void Done();
};
