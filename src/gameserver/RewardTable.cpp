/*
 * Picks one reward from a list of weighted rows. The constructor cuts the tables' hero, unit and
 * equipment kinds down to those below a limit, then checks the rows against these pools and sums
 * their weights. Draw leans on those checks: it walks the rows without a bounds test and indexes a
 * pool without an empty test. The rows are only a span, so the array behind them must outlive the
 * table.
 */
#include "gameserver/RewardTable.h"

#include "common/GameDefine.h"
#include "gameserver/GameTables.h"

#include <algorithm>
#include <stdexcept>

namespace gameserver {

namespace {

std::vector<std::int32_t> Below(const std::vector<std::int32_t>& kinds, int limit) {
    std::vector<std::int32_t> kept;
    for (std::int32_t kind : kinds)
        if (kind >= 0 && kind < limit) kept.push_back(kind);
    return kept;
}

} // namespace

std::string DrawnReward::Text() const {
    return std::to_string(static_cast<int>(type)) + "," + std::to_string(kind) + "," + std::to_string(count);
}

RewardTable::RewardTable(std::span<const RewardRate> rows, const GameTables& tables)
    : rows(rows), heroes(Below(tables.heroes, PieceHeroLimit)), units(Below(tables.units, GameDefine::NormalUnitSize)),
      equipment(Below(tables.equipment, EquipmentLimit)) {
    for (const RewardRate& row : rows) {
        if (row.weight <= 0) throw std::invalid_argument("a rate row needs a positive weight");
        if (row.pool != RewardPool::Fixed && Pool(row.pool).empty())
            throw std::runtime_error("the game tables define nothing for a rate row to draw from");
        totalWeight += row.weight;
    }
    if (totalWeight == 0) throw std::invalid_argument("a rate table needs rows");
}

const std::vector<std::int32_t>& RewardTable::Pool(RewardPool pool) const {
    switch (pool) {
    case RewardPool::AnyHero:
        return heroes;
    case RewardPool::AnyUnit:
        return units;
    default:
        return equipment;
    }
}

DrawnReward RewardTable::Draw(engine::IRandomSource& random) const {
    // A scripted source may step outside the range it was asked for.
    int pick = std::clamp(random.Range(0, totalWeight), 0, totalWeight - 1);
    // Weights 50, 30 and 20 with a pick of 65: row 0 is passed, leaving 15, and 15 is below 30, so
    // row 1 wins.
    int index = 0;
    while (pick >= rows[static_cast<std::size_t>(index)].weight) {
        pick -= rows[static_cast<std::size_t>(index)].weight;
        ++index;
    }
    const RewardRate& row = rows[static_cast<std::size_t>(index)];
    DrawnReward reward{index, row.type, row.kind, row.count};
    if (row.pool != RewardPool::Fixed) {
        const std::vector<std::int32_t>& pool = Pool(row.pool);
        const int last = static_cast<int>(pool.size()) - 1;
        // The row's own kind is replaced. A pooled row takes a second number from the source,
        // which shifts what a seeded source yields next.
        reward.kind = pool[static_cast<std::size_t>(std::clamp(random.Range(0, last + 1), 0, last))];
    }
    return reward;
}

} // namespace gameserver
