#pragma once

#include "common/CommonStatusInfo.h"

#include <vector>

// A hero: one of the twelve, owned or not, with the pieces held towards its unlock and tiers.
class Unit : public CommonStatusInfo {
public:
    static constexpr int MaxTier = 5;
    // Pieces that unlock a hero not yet owned.
    static constexpr int UnlockPieceCount = 10;

    bool isOwn = false;
    int piece = 0;

    Unit(UnitType type, int unitIndex, int unitLevel, int unitTier, int pieces, bool own);

    // Pieces that raise the tier: 20 x tier + 20.
    int needTierUpPieceCount() const { return 20 * tier + 20; }
    // Hero scrolls for the next level.
    int maxExp() const { return level + 1; }
    // Owned with the pieces for the next tier (the tier cap is not tested).
    bool ableTierUp() const { return isOwn && piece >= needTierUpPieceCount(); }

    // Unlocks the hero at level 1; sends nothing.
    void GetUnit();
    // Fills the hero from its server record and mirrors the pieces into the hero-piece material. A
    // hero number outside 0 to 11 or a slot list that is not ten long is logged and skipped.
    void SetHero(int heroIndex, bool isHave, int heroLevel, int rank, int heroPiece, const std::vector<int>& slots);
    // Sends the hero record.
    void SaveHero();

    void SetEnterSlot(StageType enterSlotType, int slotIndex) override;
    void TierUp(bool& isUp) override;
    void LevelUp(bool& isUp) override;
};
