#pragma once

#include "common/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "ui/CampaignParty.h"
#include "ui/SimpleUI.h"

class DungeonPopup;
class SideStagePopup;
class StagePopup;

// The lobby's main screen and its five bottom tabs (shop, heroes, main, inventory, dungeons): the
// campaign party with the first member's illustration, the lobby music, the menu badge that any
// badge flag of GameStatic turns on, the way back to the dungeon page of the stage kind just
// played, and the go-to of the daily quests and of the top bar's currency buttons. Its scene object
// is named "MainPopup".
//
// Scene elements: toggles 0 to 4 the tabs "StoreTogle", "HeroTogle", "MainTogle", "InventoryTogle"
// and "DungeonTogle", each with an animator ("Highlighted", "Normal"); uiObjs 0 the illustration
// group, 1 to 3 the party member frames, 4 a panel hidden whenever the main tab opens; images 0 the
// first member's illustration, 1 to 3 the members' tier frames; pics 0 to 3 the story title
// backgrounds by story, 4 + tier the tier frames; textBoxes 0 to 2 the member labels, 3 to 7 the tab
// words; noticeObject 0 the menu badge.
class MainPopup : public SimpleUI, public CampaignParty {
public:
    // The badge flags the scan looks at, one per frame.
    static constexpr int FirstNotify = 7;
    static constexpr int LastNotify = 17;
    static constexpr int TierFramePics = 4;
    enum Tab { StoreTab = 0, HeroTab = 1, MainTab = 2, InventoryTab = 3, DungeonTab = 4 };

    engine::Ref<SimpleUI> inventoryPopup;
    engine::Ref<SimpleUI> heroPopup;
    engine::Ref<DungeonPopup> dungeonPopup;
    // Its uiObjs 0 is the scrolled first panel that MoveShop positions.
    engine::Ref<SimpleUI> shopPopup;
    engine::Ref<SimpleUI> partyPopup;
    engine::Ref<SideStagePopup> sideStagePopup;
    engine::Ref<StagePopup> stagePopup;
    engine::Ref<SimpleUI> dailyPopup;
    // The campaign party by place.
    UserData::EnterSlotUnits slotUnits{};
    // Covers the lobby while the last dungeon is being reopened.
    engine::Ref<engine::GameObject> blackImage;
    // `index` of the member whose illustration shows; -1 none.
    int currentMainUnitIndex = -1;
    int notifyIndex = FirstNotify;

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) override;
    void SetLanguage() override;
    void StartUp() override;
    // Opens the main tab: the party drawn anew, the party and campaign stage screens closed.
    void SetOpenPopUp() override;
    void SetClosePopUp(int state) override;
    // The badge scan: one flag per frame, turning the menu badge on (never off).
    void Update() override;

    // Draws the campaign party, packed from the first frame on.
    void SetMainParty();
    void SetEnterUnits() override;
    // The shop tab on, with the shop's first panel at `position`.
    void MoveShop(engine::Vector2 position);
    // The go-to of a daily quest by its target code; closes the quest window in every case.
    void MovePopup(int index);
    // Back on the dungeon page of the stage kind just played.
    engine::Routine OpenLastDungeon();

private:
    void SetTab(Tab tab);
    void PlayTab(int tab, const char* state) const;
    void CloseParty() const;
    // Opens or closes the screen of a tab.
    void ShowTabScreen(SimpleUI* screen, int tab, bool ison);
    void SetShopNotice() const;
    // "LV {level} {name}" of each member, packed from the first frame on.
    void SetMemberLabels();
};
