#pragma once

#include "common/RewardInfo.h"
#include "ui/DungeonTrackRow.h"
#include "ui/SimpleUI.h"

#include <array>

// One step of the season and weekly dungeons' 20-step reward track: the dungeon score it needs, a
// free reward and a pass reward, each with its claimed mark and its lock. The dungeon screen
// decides which steps may be claimed and keeps the dungeon's counters; the row only shows its state
// and grants each reward once.
//
// Scene elements: textBoxes 0 the score needed, 1 and 2 the counts of the free and the pass reward;
// images 0 and 1 their icons; uiObjs 0 and 2 their claimed marks, 1 and 3 their locks.
class SeasonItemSlot : public SimpleUI, public DungeonTrackRow {
public:
    // The passType of the season track; the weekly track's is one more.
    static constexpr int SeasonTrack = 2;

    // The row's step on the track (0..19).
    int currentLevel = 0;
    // 0 the season track, 1 the weekly track.
    int eventIndex = 0;
    // The caller's claimed flags: [0] the free reward, [1] the pass reward.
    ClaimedFlags isGetItem = std::make_shared<std::array<bool, 2>>();
    std::array<RewardInfo, 2> reward{};
    int score = 0;

    const ClaimedFlags& IsGetItem() const { return isGetItem; }
    bool IsGetItem(int index) const override;
    int Score() const override { return score; }

    // Fills the row; `passType` is the track index plus 2. On the season track the pass reward is
    // also locked while the player has no season pass; on the weekly track only `isLock` locks it.
    void SetSeasonPass(int passType, const std::array<RewardInfo, 2>& _reward, int level, int _score,
                       ClaimedFlags isGet, bool isLock) override;
    // 0 claims the free reward, 1 the pass reward, once each; the caller has checked the score and
    // the pass. Any other index does nothing.
    void GetItem(int index) override;
};
