#pragma once

#include "gameserver/RewardTable.h"

#include <array>
#include <optional>

namespace gameserver {

// The server's own rates: what each of the shop's four draw kinds gives (the server decides every
// drawn item) and what offline time collects, the quick offline reward included.
class RateTables {
public:
    static constexpr int DrawKinds = 4;

    explicit RateTables(const GameTables& tables);

    // The rate table of a draw kind (0 event, 1 normal, 2 epic, 3 equipment); none for another kind.
    const RewardTable* Draw(int drawType) const;
    const RewardTable& Offline() const { return offline; }

private:
    std::array<RewardTable, DrawKinds> draws;
    RewardTable offline;
};

} // namespace gameserver
