#pragma once

#include "engine/core/Ref.h"
#include "ui/SimpleUI.h"

#include <memory>
#include <vector>

class InGameUnitInfoSlot;
class Player;

// The battle's collapsible squad list, ordered by damage per second: a DPS row and a level card per
// unit, up to ten. Its pics hold the 15 normal-unit portraits first, then the hero portraits; its
// toggles[0] ("MemberTgls") opens and closes the list (uiObjs[0]), which stays as it was across
// battles.
class InGameUnitPopup : public SimpleUI {
public:
    static constexpr int SlotCount = 10;

    std::vector<engine::Ref<InGameUnitInfoSlot>> slots;
    std::vector<engine::Ref<InGameUnitInfoSlot>> ingameSlots;
    int normalUnitSize = 15;
    // The squad list (UnitManager's).
    std::vector<engine::Ref<Player>>* players = nullptr;
    // The row background by tier.
    std::vector<std::shared_ptr<engine::Sprite>> bgs;

    void Awake() override;
    void ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) override;
    // Rebuilds the list from the squad; called whenever the squad changes.
    void SetUnits();

private:
    // The squad in list order, kept between rebuilds so that a rebuild reuses its storage.
    std::vector<Player*> squad;
};
