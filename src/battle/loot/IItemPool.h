#pragma once

#include "battle/loot/GoldInfo.h"
#include "battle/loot/IInGameItem.h"

#include <vector>

// What enemies ask of the pickup pool: their money split into coins, and the pickups they drop.
class IItemPool {
public:
    virtual ~IItemPool() = default;

    // Fills the five entries of reward_Case with the coins of `reward`, largest coin first.
    virtual void SetReward(std::vector<GoldInfo>& reward_Case, int reward) = 0;
    // A pickup of that reward type, kind and value, added to the run's dropped pickups; none when
    // the pool has none to give.
    virtual IInGameItem* Pop_Item(int itemType, int itemKind, int value) = 0;
};
