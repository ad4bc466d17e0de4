/*
 * Hands out pickups by reward type, already filled with reward and picture, and splits sums of
 * money into coins. Awake links the manager on the parent object, Start makes the first pickup of
 * each type, and Pop_Item reuses or creates one and registers it with that manager. Coin values
 * come from the manager while coin pictures are held here, so both must follow the same order of
 * denominations.
 */
#include "battle/loot/ItemPool.h"

#include "battle/effect/HeadPool.h"
#include "battle/loot/InGameItem.h"
#include "battle/loot/ItemManager.h"
#include "common/RewardType.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <string>

void ItemPool::Awake() {
    item_Case.clear();
    if (engine::Transform* parent = transform()->parent())
        itemManager = parent->gameObject()->GetComponent<ItemManager>();
}

void ItemPool::Start() {
    for (int type = 0; type < static_cast<int>(RewardType::End); ++type) {
        item_Case[type];
        Item_Create(type);
    }
}

InGameItem* ItemPool::Item_Create(int itemType) {
    InGameItem* item = HeadPool::Make(obj_Item, transform(), item_Case[itemType], "ItemPool");
    if (item) item->itemManager = itemManager;
    return item;
}

InGameItem* ItemPool::Pop_Item(int itemType, int itemKind, int value) {
    // The check comes before the map is indexed, as indexing would create a list for an invalid
    // type.
    if (itemType < 0 || itemType >= static_cast<int>(RewardType::End)) {
        engine::Debug::LogError("ItemPool: no pickups of reward type " + std::to_string(itemType));
        return nullptr;
    }
    InGameItem* item = HeadPool::Pop(item_Case[itemType], [this, itemType] { return Item_Create(itemType); });
    if (!item) return nullptr;

    const auto type = static_cast<RewardType>(itemType);
    std::shared_ptr<RewardInfo> reward;
    std::shared_ptr<engine::Sprite> picture;
    if (type == RewardType::Money) {
        // For money, `value` is an index into the coin values, not an amount. An unknown index is
        // logged and still yields a pickup, worth 0.
        const auto& values = itemManager ? itemManager->GoldValues() : std::array<int, ItemManager::CoinKinds>{};
        const bool known = value >= 0 && value < ItemManager::CoinKinds;
        if (!known) engine::Debug::LogError("ItemPool: no coin denomination " + std::to_string(value));
        reward =
            std::make_shared<RewardInfo>(RewardType::Money, 0, known ? values[static_cast<std::size_t>(value)] : 0);
        const auto& coins = itemImage.empty() ? std::vector<std::shared_ptr<engine::Sprite>>{} : itemImage[0].itemData;
        if (itemKind >= 0 && itemKind < static_cast<int>(coins.size()))
            picture = coins[static_cast<std::size_t>(itemKind)];
    } else {
        reward = std::make_shared<RewardInfo>(type, itemKind, value);
        picture = UserData::Instance().GetRewardImage(type, itemKind, -1);
    }
    item->SetRating(std::move(picture), std::move(reward));
    // The pickup still stands where its last use ended. If that is below LostBelow, the manager's
    // next walk would hide and unlist it, so the caller must place it before then.
    if (itemManager) itemManager->AddDropItems(*item);
    return item;
}

void ItemPool::SetReward(std::vector<GoldInfo>& reward_Case, int reward) {
    if (reward_Case.size() < ItemManager::CoinKinds) reward_Case.resize(ItemManager::CoinKinds);
    const auto& values = itemManager ? itemManager->GoldValues() : std::array<int, ItemManager::CoinKinds>{};
    // With coins 1, 5, 10, 50 and 100, a reward of 267 gives 2, 1, 1, 1 and 2 coins from the
    // highest down. This needs the values in ascending order; a coin value of 0 gets count 0 and
    // leaves the remainder as it was.
    int remaining = reward;
    for (int i = 0; i < ItemManager::CoinKinds; ++i) {
        const int d = ItemManager::CoinKinds - 1 - i;
        const int coin = values[static_cast<std::size_t>(d)];
        GoldInfo& entry = reward_Case[static_cast<std::size_t>(i)];
        entry.goldType = d;
        entry.goldCount = coin > 0 ? remaining / coin : 0;
        if (coin > 0) remaining %= coin;
    }
}
