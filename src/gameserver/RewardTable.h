#pragma once

#include "common/RewardType.h"
#include "engine/core/IRandomSource.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gameserver {

class GameTables;

// Where a rate row's reward kind comes from: fixed in the row, or drawn evenly among the heroes,
// normal units or equipment that the game's tables define and the client can grant.
enum class RewardPool : std::uint8_t { Fixed, AnyHero, AnyUnit, AnyEquipment };

// One row of a rate table: its weight among the table's rows and the reward it gives. For unit and
// equipment rewards the count is the tier of the one item granted.
struct RewardRate {
    int weight;
    RewardType type;
    RewardPool pool;
    int kind;
    int count;
};

struct DrawnReward {
    // The row of the rate table that was drawn.
    int index = 0;
    RewardType type = RewardType::Money;
    int kind = 0;
    int count = 0;

    // "type,kind,count", as the mailbox and the offline rewards carry a reward.
    std::string Text() const;
};

// A weighted draw over the rows of one rate table.
class RewardTable {
public:
    // The client grants hero pieces only for heroes 0 to 9 and equipment only for 0 to 12 (it turns
    // any other kind into a random one), so the pools leave those out even where the tables have them.
    static constexpr int PieceHeroLimit = 10;
    static constexpr int EquipmentLimit = 13;

    RewardTable(std::span<const RewardRate> rows, const GameTables& tables);

    DrawnReward Draw(engine::IRandomSource& random) const;
    int Size() const { return static_cast<int>(rows.size()); }

private:
    const std::vector<std::int32_t>& Pool(RewardPool pool) const;

    std::span<const RewardRate> rows;
    int totalWeight = 0;
    std::vector<std::int32_t> heroes;
    std::vector<std::int32_t> units;
    std::vector<std::int32_t> equipment;
};

} // namespace gameserver
