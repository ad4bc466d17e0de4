#pragma once

#include "battle/loot/GoldInfo.h"
#include "battle/loot/IItemPool.h"
#include "battle/loot/InGameItem.h"
#include "battle/loot/ItemImageData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <list>
#include <map>
#include <vector>

class ItemManager;

// The pickups of a battle, one list per reward type with the head-only rule of HeadPool, and the
// split of money into coins. It is the first child of the item manager.
class ItemPool : public engine::Component, public IItemPool {
public:
    using ItemList = std::list<engine::Ref<InGameItem>>;

    engine::Ref<ItemManager> itemManager;
    std::map<int, ItemList> item_Case;
    // The pickup template: an active object carrying an InGameItem; set in the scene.
    engine::Template obj_Item;
    // Picture sets; entry 0 holds the coin pictures by denomination. Set in the scene.
    std::vector<ItemImageData> itemImage;

    void Awake() override;
    // One list per reward type with one pickup made ahead.
    void Start() override;

    // A pickup of the type with its reward and picture, registered on the field; the caller places
    // it with SetPosition. Money gives the coin value of denomination `value` and the coin picture
    // of `itemKind`.
    InGameItem* Pop_Item(int itemType, int itemKind, int value) override;
    // Splits `reward` into the five entries of reward_Case, the highest denomination first; what is
    // left below the lowest coin drops nothing.
    void SetReward(std::vector<GoldInfo>& reward_Case, int reward) override;
    InGameItem* Item_Create(int itemType);

    const std::vector<ItemImageData>& ItemImages() const { return itemImage; }
};
