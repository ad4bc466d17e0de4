#pragma once

#include "common/RewardInfo.h"

#include <array>
#include <memory>

// One row of the season (passType 2) or weekly (passType 3) dungeon's reward track: the score it
// needs, a free reward (column 0) and a pass reward (column 1).
class DungeonTrackRow {
public:
    // The claimed flags of the free and the pass column. The caller makes them and the row updates
    // them in place when it grants a column, so both read the same flags.
    using ClaimedFlags = std::shared_ptr<std::array<bool, 2>>;

    virtual ~DungeonTrackRow() = default;

    // Fills the row: its rewards, its place on the track, the score it needs, which columns are
    // claimed and whether the score is still short of it.
    virtual void SetSeasonPass(int passType, const std::array<RewardInfo, 2>& reward, int level, int score,
                               ClaimedFlags isGet, bool isLock) = 0;
    // Claims the column's reward once: grants it and marks it claimed; a claimed one is ignored.
    virtual void GetItem(int index) = 0;
    virtual int Score() const = 0;
    virtual bool IsGetItem(int index) const = 0;
};
