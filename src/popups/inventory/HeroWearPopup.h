#pragma once

#include "common/EquipmentType.h"
#include "common/Item.h"
#include "engine/core/Vector3.h"
#include "popups/hero/HeroWearScreen.h"
#include "ui/SimpleUI.h"

#include <memory>

// The weapon and armour chooser of the hero screen: the owned pieces of one equipment index that a
// hero can wear in one slot (ItemSlots, four a row, highest tier first, the hero's own piece before
// the others of its tier, then highest level), a badge on the best free piece, the worn piece in the
// header, and a comparison panel beside the pressed slot from which the picked piece is worn (worn by
// another hero, it moves) or the worn piece taken off. The wearing itself is the hero screen's
// ("HeroPopup", found by name). Its scene object is named "HeroWearPopup", by which the slots find it.
//
// Scene elements: uiObjs 0 the comparison panel, 1 its half for the picked piece; btns 0 "DoneBtn"
// (wear), 2 "WearReleaseBtn" (take off) and "CancleBtn"; images 0 the worn piece's icon, 1 the
// picked piece's; textBoxes 0, 1 and 12 the buttons' words, 2 to 5 the header (name, labels,
// values, effects of the worn piece), 6 to 8 the worn half and 9 to 11 the picked half of the
// comparison (labels, values, effects).
class HeroWearPopup : public SimpleUI, public HeroWearScreen {
public:
    // The list: four slots a row, 10 apart, the first row 25 below the top.
    static constexpr int SlotsPerRow = 4;
    static constexpr float SlotGap = 10.0f;
    static constexpr float FirstRowGap = 25.0f;

    enum Objects { ComparePanel = 0, PickedHalf = 1 };
    enum Buttons { DoneButton = 0, CancleButton = 1, ReleaseButton = 2 };
    enum Images { WornIcon = 0, PickedIcon = 1 };
    enum Texts {
        HeaderName = 2,
        HeaderLabels = 3,
        HeaderValues = 4,
        HeaderEffects = 5,
        WornLabels = 6,
        WornValues = 7,
        WornEffects = 8,
        PickedLabels = 9,
        PickedValues = 10,
        PickedEffects = 11,
    };

    // The piece of the listed index that the hero wears; none when it wears none.
    std::shared_ptr<Item> currentItem;
    int choiceHeroIndex = -1;
    // The piece picked to be worn; none until one is picked.
    std::shared_ptr<Item> changeItem;

    const std::shared_ptr<Item>& CurrentItem() const { return currentItem; }
    const std::shared_ptr<Item>& ChangeItem() const { return changeItem; }

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void SetLanguage() override;
    // The list, a vertical grid.
    void StartUp() override;
    // The base open with the comparison panel and both action buttons hidden, and the header of the
    // worn piece.
    void SetOpenPopUp() override;
    // The base close; the worn and the picked piece are forgotten.
    void SetClosePopUp(int state) override;

    void SetOwnItems(EquipmentType equipmentType, int ableIndex, int choiceHeroIndex) override;
    // A press on a listed slot: the comparison of the pressed piece with the worn one, beside the slot
    // at world position `pt`.
    void CurrentChoiceItem(const std::shared_ptr<Item>& item, engine::Vector3 pt);
    // Takes the worn piece off and closes.
    void ReleaseItem();
    // Orders the list and puts the badge on the best free piece.
    void Sort();

private:
    // Texts 2 to 5 from the worn piece, or empty.
    void ShowHeader() const;
    // The comparison panel at a world position, moved back inside the chooser where it would stick out.
    void PlaceComparison(engine::Vector3 pt) const;
};
