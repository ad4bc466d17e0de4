#pragma once

// What the battle flow, the run state and the heads-up display ask of the field pickups and the
// run's loot.
class IItemManager {
public:
    virtual ~IItemManager() = default;

    // The radius within which pickups are drawn to the squad: 1, or 4 while dashing.
    virtual void SetGetDropDis(float getDropDis) = 0;
    // Every pickup on the field flies to the squad and is collected (at a clear).
    virtual void GetAllFiledItems() = 0;
    // The count of the first money entry of the run's loot; 0 when there is none.
    virtual int MoneyCount() const = 0;
};
