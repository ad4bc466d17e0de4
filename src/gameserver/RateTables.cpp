#include "gameserver/RateTables.h"

namespace gameserver {

namespace {

using enum RewardType;
using enum RewardPool;

// clang-format off
// Event draws (paid in gems): hero pieces above all.
constexpr RewardRate EventDraw[] = {
    {50, Piece, AnyHero, 0, 5},
    {15, Piece, AnyHero, 0, 10},
    {25, Unit, AnyUnit, 0, 2},
    {10, Tiket, Fixed, 2, 1},
};
// Normal draws (paid in gold): low-tier units, a few pieces and scrolls.
constexpr RewardRate NormalDraw[] = {
    {55, Unit, AnyUnit, 0, 0},
    {25, Unit, AnyUnit, 0, 1},
    {10, Piece, AnyHero, 0, 1},
    {10, Scroll, Fixed, 0, 10},
};
// Epic draws (paid in gems): higher tiers and whole heroes.
constexpr RewardRate EpicDraw[] = {
    {45, Unit, AnyUnit, 0, 1},
    {25, Unit, AnyUnit, 0, 2},
    {2, Unit, AnyUnit, 0, 3},
    {20, Piece, AnyHero, 0, 5},
    {8, Piece, AnyHero, 0, 10},
};
// Equipment draws (paid in gems).
constexpr RewardRate EquipmentDraw[] = {
    {60, Equipment, AnyEquipment, 0, 0},
    {30, Equipment, AnyEquipment, 0, 1},
    {10, Equipment, AnyEquipment, 0, 2},
};
// One item per hour of offline time, and the three items of the quick reward.
constexpr RewardRate OfflineItems[] = {
    {40, Money, Fixed, 0, 500},
    {25, Scroll, Fixed, 0, 5},
    {15, Scroll, Fixed, 1, 3},
    {10, Tiket, Fixed, 1, 1},
    {10, Piece, AnyHero, 0, 1},
};
// clang-format on

} // namespace

RateTables::RateTables(const GameTables& tables)
    : draws{RewardTable(EventDraw, tables), RewardTable(NormalDraw, tables), RewardTable(EpicDraw, tables),
            RewardTable(EquipmentDraw, tables)},
      offline(OfflineItems, tables) {}

const RewardTable* RateTables::Draw(int drawType) const {
    return drawType >= 0 && drawType < DrawKinds ? &draws[static_cast<std::size_t>(drawType)] : nullptr;
}

} // namespace gameserver
