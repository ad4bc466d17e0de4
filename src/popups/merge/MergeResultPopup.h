#pragma once

#include "common/Item.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/SimpleUI.h"

#include <memory>
#include <vector>

// What a synthesis made: one merged unit or equipment piece in a frame with its pictures, or, after a
// merge-all, a list of every merged item (ItemSlots, four a row). "DoneBtn" closes it.
//
// Scene elements: mergeResults 0 the single result's frame, 1 the list of several, 2 the unit's
// details, 3 the equipment piece's details; images 0 the unit's tier frame, 1 its icon, 4 its
// illustration, 2 the piece's tier frame, 3 its icon; textBoxes 0 to 2 the unit's labels, 8 to 10
// the piece's labels, 11 the done caption, 12 the title, 13 to 17 the words of SetLanguage.
class MergeResultPopup : public SimpleUI {
public:
    enum Results { SingleResult = 0, ResultList = 1, UnitDetails = 2, EquipmentDetails = 3 };
    enum Images { UnitFrame = 0, UnitIcon = 1, EquipmentFrame = 2, EquipmentIcon = 3, UnitIllust = 4 };
    // The list: four slots a row, 10 apart, the first row 30 below the top.
    static constexpr int SlotsPerRow = 4;
    static constexpr float SlotGap = 10.0f;
    static constexpr float FirstRowGap = 30.0f;

    std::vector<engine::Ref<engine::GameObject>> mergeResults;

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void SetLanguage() override;
    void StartUp() override;
    // The base close, then every result object hidden.
    void SetClosePopUp(int state) override;

    // Shows one merged item in the frame with the details of its type.
    void SingleMerge(const std::shared_ptr<Item>& item);
    // Lists the merged items; the slots keep them, so the caller may empty its own list afterwards.
    void AllMerge(const std::vector<std::shared_ptr<Item>>& items);

private:
    void ShowResult(int index, bool shown) const;
};
