/*
 * Tracks the pickups on the field and adds up what is collected from them. ItemPool registers a
 * pickup through AddDropItems, the walks pull it or discard it, and its own contact handler calls
 * GetReawrd and then DeleteItem. Both walks share one template that also clears out expired and
 * lost entries, so cleaning up needs no pass of its own. Awake must run before the first
 * collection, since amounts are only added to records it has created.
 */
#include "battle/loot/ItemManager.h"

#include "battle/loot/InGameItem.h"
#include "battle/loot/ItemPool.h"
#include "battle/squad/Player.h"
#include "battle/unit/UnitManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace {

// The accumulators the loot starts with: kinds 0 and 1 of money (gold, gems) and scrolls, kinds 0
// to 3 of tickets. The other types list their records.
constexpr std::array<std::pair<RewardType, int>, 3> Accumulators{
    {{RewardType::Money, 2}, {RewardType::Scroll, 2}, {RewardType::Tiket, 4}}};

float PlanarDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

} // namespace

void ItemManager::Awake() {
    rewards.clear();
    // Indexing creates an empty list for each type, so readers of the loot find an entry even
    // where nothing was collected.
    for (int type = 0; type < static_cast<int>(RewardType::End); ++type)
        rewards[static_cast<RewardType>(type)];
    // A record's position in its list equals its kind, and GetReawrd relies on that when it
    // indexes by kind.
    for (const auto& [type, kinds] : Accumulators)
        for (int kind = 0; kind < kinds; ++kind)
            rewards[type].push_back(std::make_shared<RewardInfo>(type, kind, 0));
    if (transform()->childCount() > 0) itemPool = transform()->GetChild(0)->gameObject()->GetComponent<ItemPool>();
}

template <class F> void ItemManager::WalkDropItems(F&& each) {
    // Going backwards keeps the unvisited indices valid when an entry is erased. The callback must
    // not add or remove entries itself.
    for (std::size_t i = dropItems.size(); i-- > 0;) {
        InGameItem* item = dropItems[i].get();
        if (!item) {
            dropItems.erase(dropItems.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (item->transform()->position().y < LostBelow) {
            // Every lost pickup goes in the same walk, not only the first one found.
            item->gameObject()->SetActive(false);
            dropItems.erase(dropItems.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            each(*item);
        }
    }
}

void ItemManager::Update() {
    const auto& players = UnitManager::Instance().players;
    WalkDropItems([&](InGameItem& item) {
        // The last unit of the squad list within the radius is the one drawn to.
        Player* chosen = nullptr;
        // The loop has no break, so a later unit in range replaces an earlier one. The comparison
        // is strict: at radius 1, a unit exactly 1 away does not attract.
        for (const engine::Ref<Player>& unit : players)
            if (unit && PlanarDistance(unit->transform()->position(), item.transform()->position()) < getDropDis)
                chosen = unit.get();
        if (chosen && chosen->gameObject()->activeSelf()) item.SetMoveGetItem(*chosen);
        // This also runs when no unit is in range, so a pull already begun goes on and a dead
        // target is let go.
        item.TargetMove();
    });
}

void ItemManager::GetAllFiledItems() {
    const auto& players = UnitManager::Instance().players;
    Player* first = players.empty() ? nullptr : players.front().get();
    WalkDropItems([&](InGameItem& item) {
        if (!first) return;
        // Distance plays no part here. A pickup still jumping stores the target and starts moving
        // once it has landed.
        item.SetMoveGetItem(*first);
        item.TargetMove();
    });
}

void ItemManager::GetReawrd(const std::shared_ptr<RewardInfo>& rewardInfo) {
    if (!rewardInfo) return;
    switch (rewardInfo->rewardType) {
    case RewardType::Piece:
    case RewardType::Unit:
    case RewardType::Equipment:
        rewards[rewardInfo->rewardType].push_back(rewardInfo);
        break;
    case RewardType::Money:
    case RewardType::Scroll:
    case RewardType::Tiket: {
        // A random ticket (-1) and a kind without an accumulator (energy, money kind 2) are not kept.
        RewardList& list = rewards[rewardInfo->rewardType];
        const int kind = rewardInfo->rewardKind;
        // Tickets have four accumulators, so kind 3 is added up while kind 4 is ignored.
        if (kind >= 0 && kind < static_cast<int>(list.size()))
            list[static_cast<std::size_t>(kind)]->AddReward(rewardInfo->rewardCount);
        break;
    }
    default:
        break;
    }
}

void ItemManager::AddDropItems(InGameItem& item) {
    // Duplicates are not checked, so a pickup must have left the list before it is added again.
    dropItems.emplace_back(&item);
}

void ItemManager::DeleteItem(const InGameItem& item) {
    std::erase_if(dropItems, [&](const engine::Ref<InGameItem>& listed) { return listed.get() == &item; });
}

int ItemManager::MoneyCount() const {
    // Only kind 0 is counted, and the result is 0 while no accumulators exist.
    const auto money = rewards.find(RewardType::Money);
    return money == rewards.end() || money->second.empty() ? 0 : money->second.front()->rewardCount;
}
