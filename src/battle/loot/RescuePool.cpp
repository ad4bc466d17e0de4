/*
 * Fills two free lists with ten objects each at start, then hands them out through HeadPool. Each
 * pop also passes the maker that Start uses, so HeadPool can build another object from the same
 * template.
 */
#include "battle/loot/RescuePool.h"

#include "battle/effect/HeadPool.h"
#include "battle/loot/ActiveItem.h"
#include "battle/loot/RescueUnit.h"

void RescuePool::Start() {
    for (int i = 0; i < MadeAhead; ++i) {
        MakeRescue();
        MakeItem();
    }
}

RescueUnit* RescuePool::MakeRescue() {
    return HeadPool::Make(obj_Rescue, transform(), rescueCase, "RescuePool");
}

ActiveItem* RescuePool::MakeItem() {
    return HeadPool::Make(obj_Item, transform(), itemCase, "RescuePool");
}

RescueUnit* RescuePool::Pop_Rescue() {
    return HeadPool::Pop(rescueCase, [this] { return MakeRescue(); });
}

ActiveItem* RescuePool::Pop_ActiveItem() {
    return HeadPool::Pop(itemCase, [this] { return MakeItem(); });
}
