#pragma once

#include "ui/DungeonTrackRow.h"
#include "ui/SimpleUI.h"

#include <array>

// A plain row of the season and weekly reward tracks until the pass screens provide theirs: the
// score it needs (textBoxes 0), the free and pass rewards (images 0 and 1, counts in textBoxes 1
// and 2), their claimed marks (uiObjs 0 and 1) and their lock marks (uiObjs 2 and 3). On the season
// track the pass column is locked without the season pass.
class SeasonItemSlotStandIn : public SimpleUI, public DungeonTrackRow {
public:
    static constexpr int SeasonTrack = 2;

    int passType = SeasonTrack;
    std::array<RewardInfo, 2> reward{};
    int level = 0;
    int score = 0;
    std::array<bool, 2> isGetItem{};

    void SetSeasonPass(int kind, const std::array<RewardInfo, 2>& rewards, int row, int required,
                       const std::array<bool, 2>& isGet, bool isLock) override;
    void GetItem(int index) override;
    int Score() const override { return score; }
    bool IsGetItem(int index) const override {
        return index >= 0 && index < 2 && isGetItem[static_cast<std::size_t>(index)];
    }

private:
    void ShowMarks();
    bool locked = false;
};
