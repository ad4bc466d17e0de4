#pragma once

#include "common/Item.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "popups/hero/CharacterInfoScreen.h"
#include "popups/inventory/InventorySort.h"
#include "popups/inventory/InventoryView.h"
#include "popups/inventory/ItemSlot.h"
#include "popups/inventory/MergeScreen.h"
#include "popups/unit/UnitPreview.h"
#include "ui/SimpleUI.h"

#include <functional>
#include <memory>

// The lobby's inventory tab: everything the player owns apart from heroes (normal units, equipment
// pieces, materials) as a grid of ItemSlots, five a row, with four views (all, units, equipment,
// materials), three sort orders kept in the save "Sort", an info panel for each kind of item (a
// unit opens the unit details), the equipment level-up for gold, the synthesis badges and the ways
// into the synthesis screen. Every opening fetches the units and the equipment first and shows the
// panel once they have arrived. Its scene object is named "InventoryPopup", by which the slots find
// it.
//
// Scene elements: toggles 0 "AllTogle", 1 "UnitTogle", 2 "EquipmentTogle", 3 "MaterialTogle" (one
// group); btns 4 "MergeOpenBtn" (the unit and equipment views only), 6 "ItemLevelUpBtn", 9
// "MergeUnitOpenBtn", 10 "MergeEquipmentOpenBtn" and, anywhere, "SortBtn", "SortBtn_1" to "_3",
// "ItemCancleBtn", "MaterialCancleBtn", "UnitCancleBtn", "UnitInfoBtn", "UnitCloseBtn"; uiObjs 0 what
// the all-items view alone shows (buttons 9 and 10), 1 the unit panel's preview page; images 0 the
// equipment icon, 4 the material picture; textBoxes 4 the sort caption, 9 to 11 and 20, 21 the
// equipment panel (name, labels, effects, level and power, cost), 22 and 23 the material panel (name,
// description), 24 to 27 the unit panel (name, description, attack, its effect) and the words of
// SetLanguage; noticeObject 0 the screen's badge, 1 and 2 the unit and equipment synthesis badges.
class InventoryPopup : public SimpleUI {
public:
    using SortType = InventorySort::SortType;

    // The list: five slots a row, 10 apart, the first row 25 below the top, 200 spare below the last.
    static constexpr int SlotsPerRow = 5;
    static constexpr float SlotGap = 10.0f;
    static constexpr float FirstRowGap = 25.0f;
    static constexpr int ContentAddSize = 200;

    enum Toggles { AllTab = 0, UnitTab = 1, EquipmentTab = 2, MaterialTab = 3 };
    enum Buttons { MergeOpenButton = 4, ItemLevelUpButton = 6, MergeUnitOpenButton = 9, MergeEquipmentOpenButton = 10 };
    enum Objects { AllViewObject = 0, UnitPreviewPage = 1 };
    enum Images { EquipmentIconImage = 0, MaterialImage = 4 };
    enum Texts {
        SortCaption = 4,
        EquipmentName = 9,
        EquipmentLabels = 10,
        EquipmentEffects = 11,
        UnitLabels = 15,
        EquipmentValues = 20,
        LevelUpCost = 21,
        MaterialName = 22,
        MaterialDescription = 23,
        UnitName = 24,
        UnitDescription = 25,
        UnitAttack = 26,
        UnitAttackEffect = 27,
    };
    enum Badges { ScreenBadge = 0, UnitMergeBadge = 1, EquipmentMergeBadge = 2 };

    engine::Ref<engine::GameObject> itemInfo;
    engine::Ref<engine::GameObject> unitInfo;
    engine::Ref<engine::GameObject> materialInfo;
    engine::Ref<MergeScreen> mergePopup;
    engine::Ref<CharacterInfoScreen> characterInfoPopup;
    // The drop-down with the three sort choices.
    engine::Ref<engine::GameObject> sortBtns;
    InventoryView currentInventory = InventoryView::All;
    // The item whose info panel was opened last, and its slot; kept after a close.
    std::shared_ptr<Item> choiceItem;
    engine::Ref<ItemSlot> choiceItemSlot;
    SortType sortType = SortType::RateSort;
    engine::Ref<UnitPreview> mIniInGameInfo;
    // The level-up button's look while it is disabled.
    std::shared_ptr<engine::Material> grayscale;
    // The fetch of an opening, until it has opened the panel; none otherwise.
    engine::RoutineHandle fetchRoutine;

    // The unit details opened from the inventory are shown.
    bool ActiveUnitInfo() const { return characterInfoPopup && characterInfoPopup->popupActive(); }

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) override;
    void SetLanguage() override;
    // The list, the stored sort order, and a first fetch.
    void StartUp() override;
    // Fetches the units and the equipment, then opens on the all-items view; an opening while an
    // earlier one still fetches is ignored.
    void SetOpenPopUp() override;
    // The base close; an opening still waiting for the fetch is dropped.
    void SetClosePopUp(int state) override;

    // Fetches, then lists every item, sets the synthesis badges, sorts and runs `callBack`.
    engine::Routine GetUnitAndEquipment(std::function<void()> callBack);
    // Rebuilds the list for a view, in the stored order.
    void SetInventory(InventoryView view);
    // Stores, saves and applies a sort order.
    void Sort(SortType type);

    // The info panels, opened by the item slots.
    void OpenItemInfo(ItemSlot* slot);
    void OpenUnitInfo(ItemSlot* slot);
    void OpenMaterialInfo(const std::shared_ptr<Item>& item);
    // Levels up the equipment piece of the open panel for gold and redraws its slot and the panel.
    void EquipmentLevelUp();
    // Fills the unit panel for the chosen normal unit.
    void SetUnitInfo();

private:
    // Texts 9 to 11 and 20 and 21 and the level-up button for the chosen piece; the power with one
    // decimal, or after a level-up in the general number form.
    void ShowEquipment(const Item& piece, bool oneDecimal);
    // A choice of the sort drop-down: the drop-down closes.
    void SortFromList(SortType type);
    void OpenMerge(InventoryView view);
    void ShowPreview(bool shown) const;
    void SetBadge(int index, bool shown) const;
};
