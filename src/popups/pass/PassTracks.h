#pragma once

#include "common/BattlePassInfo.h"
#include "common/DataManager.h"
#include "common/PassInfo.h"
#include "common/PassType.h"
#include "common/RewardInfo.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class BattlePassSlot;

// One pass of the lobby as each pass screen works it: a tier table and three tracks of the player
// state (free, paid 1, paid 2), each with its score and the number of tiers claimed from the first
// tier on. The free track's score decides the pass level, the number of tiers reached; a claim
// takes every reached tier not yet claimed on the free track and on each paid track the player
// owns. The battle, chapter, level and event passes all work this way; each screen gives its
// table, its three tracks, which paid tracks are owned (asked anew at every use, since some passes
// own them per tab) and what a claim sends to the server.
class PassTracks {
public:
    using Tiers = DataManager::List<BattlePassInfo>;
    using Table = DataManager::Table<Tiers> DataManager::*;
    // Whether paid tracks 1 and 2 are owned.
    using Ownership = std::function<std::array<bool, 2>()>;
    // Sends the tracks after a claim.
    using Push = std::function<void(const PassTracks&)>;

    enum Track { Free = 0, Paid1 = 1, Paid2 = 2 };
    static constexpr int TrackCount = 3;
    // The height of a tier row in the pass lists, which opening scrolls by.
    static constexpr float RowPitch = 154.0f;

    // What a claim granted, in the order granted (with the kind drawn for a random reward), and the
    // gold (Money kind 0) and gems (Money kind 1) among it.
    struct Claim {
        std::vector<RewardInfo> rewards;
        int gold = 0;
        int vel = 0;
    };

    // `tableName` names the table in the log.
    PassTracks(std::string tableName, Table table, std::array<PassType, TrackCount> tracks, Ownership owned, Push push);

    // The tier table; empty (logged once) while it is not loaded.
    const Tiers& TierList() const;
    int TierCount() const { return static_cast<int>(TierList().size()); }
    // The free, paid-1 and paid-2 rewards of a tier; an ETC reward of kind -1, which grants and shows
    // nothing, where the table has none.
    std::array<RewardInfo, TrackCount> Rewards(int tier) const;

    PassType Type(Track track) const { return tracks[track]; }
    // The track's record in the player state.
    PassInfo& Info(Track track) const;
    // The free track's score, which the level follows.
    int Score() const { return Info(Free).currentPassScore; }
    int Count(Track track) const { return Info(track).currentRewardCount; }
    // The free track is everyone's.
    bool Owned(Track track) const;

    // The pass level of a score: for a score of at least 1, the 1-based number of the first tier
    // whose requirement is at least the score, so a score between two requirements reaches the
    // higher tier, and a score above the last requirement reaches every tier; 0 below 1.
    static int LevelOf(const Tiers& tiers, int score);
    int Level() const { return LevelOf(TierList(), Score()); }
    // A reached tier waits on the free track or on an owned paid track.
    bool Claimable() const;

    // Grants every reached tier not yet claimed, track by track (free, paid 1, paid 2; paid tracks
    // only when owned), shows what was granted in the scene's rewards popup when anything was,
    // raises the claimed counts to the level and sends the tracks, also when nothing was new.
    Claim ClaimAll();

    // Fills a row with a tier: its rewards, whether it is reached, what is claimed and owned.
    void SetRow(BattlePassSlot& row, int tier) const;
    // A reached row right after a claim: claimed on the free track and on every owned paid track.
    void SetClaimedRow(BattlePassSlot& row) const;

    // Where a pass list stands when it opens at the level, for a list whose first row is `firstTier`:
    // the row of the last tier reached at the top.
    static float ListOffset(int level, int firstTier) {
        return static_cast<float>(level - firstTier) * RowPitch - RowPitch;
    }

private:
    std::string tableName;
    Table table;
    std::array<PassType, TrackCount> tracks;
    Ownership owned;
    Push push;
    mutable bool reported = false;
};
