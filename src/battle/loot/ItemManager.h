#pragma once

#include "battle/loot/IItemManager.h"
#include "common/RewardInfo.h"
#include "common/RewardType.h"
#include "common/SingletonOBJ.h"
#include "engine/core/Ref.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class InGameItem;
class ItemPool;

// The battle's pickups and run loot. It keeps the pickups handed out on the field, draws them to a
// squad unit within the pickup radius every frame, sends them all to the squad at a clear, and
// records what is collected: money, scrolls and tickets add up by kind, pieces, units and equipment
// are listed one record each. The stage result grants the loot. The pickup pool is its first child.
class ItemManager : public SingletonOBJ<ItemManager>, public IItemManager {
public:
    using RewardList = std::vector<std::shared_ptr<RewardInfo>>;

    static constexpr int CoinKinds = 5;
    // Pickups below this height have left the field.
    static constexpr float LostBelow = -13.0f;

    // The pickup radius: 1, or 4 while the squad dashes.
    float getDropDis = 1.0f;
    // One coin of each denomination, lowest first; set in the scene.
    std::array<int, CoinKinds> goldValue{};
    std::vector<engine::Ref<InGameItem>> dropItems;
    // The run loot by reward type.
    std::map<RewardType, RewardList> rewards;
    engine::Ref<ItemPool> itemPool;

    // The loot's accumulators, the pool on the first child.
    void Awake() override;
    // The attraction pass.
    void Update() override;

    // Adds a collected reward to the loot; what the loot does not keep is dropped.
    void GetReawrd(const std::shared_ptr<RewardInfo>& rewardInfo);
    void AddDropItems(InGameItem& item);
    void DeleteItem(const InGameItem& item);

    void SetGetDropDis(float value) override { getDropDis = value; }
    void GetAllFiledItems() override;
    int MoneyCount() const override;

    const std::array<int, CoinKinds>& GoldValues() const { return goldValue; }
    const std::map<RewardType, RewardList>& Rewards() const { return rewards; }

private:
    // Walks the pickups from the last to the first: those below the field are hidden and leave the
    // list, the others go to `each`.
    template <class F> void WalkDropItems(F&& each);
};
