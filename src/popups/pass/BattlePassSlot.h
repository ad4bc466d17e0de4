#pragma once

#include "common/PassType.h"
#include "common/RewardInfo.h"
#include "ui/SimpleUI.h"

#include <array>
#include <string>

// One tier row of every pass screen: the tier's free, paid-1 and paid-2 rewards with their names
// and counts, whether the tier is reached, which rewards are claimed or wait to be claimed, and the
// locks of the paid tracks the player does not own. On the battle pass the first tier not yet
// reached carries the unlock button, which buys the score of one tier for gems.
//
// Scene elements: textBoxes 0 the row's label, 1/3/5 the reward names and 2/4/6 their counts (free,
// paid 1, paid 2); images 0 the row's background (pics 0 reached, pics 1 not), 1 to 3 the reward
// icons; uiObjs 0 the reached highlight, 2 and 3 the locks of paid tracks 1 and 2, 4 to 6 the
// claimed marks, 7 the cover of a tier not reached, 8 to 10 the claimable marks; btns
// "FreePassBtn", "PremiumPass1Btn", "PremiumPass2Btn" (the reward tooltips) and 3 "UnlockBtn".
class BattlePassSlot : public SimpleUI {
public:
    enum Objects {
        ReachedHighlight = 0,
        Paid1Lock = 2,
        Paid2Lock = 3,
        FirstClaimedMark = 4,
        NotReachedCover = 7,
        FirstClaimableMark = 8,
    };
    enum Images { Background = 0, FirstRewardIcon = 1 };
    enum Buttons { UnlockButton = 3 };
    // The unlock: the gems it costs and the score it adds to the three battle-pass tracks.
    static constexpr int UnlockPrice = 50;
    static constexpr int UnlockScore = 50;

    // The 0-based tier the row shows.
    int thisPassLevel = 0;
    // The free track of the pass the row belongs to (Battle0, Level0, Stage0, Event00 or Event10).
    PassType passType = PassType::Battle0;
    std::array<RewardInfo, 3> thisSlotRewards{};

    // Fills the row with tier `passLevel` of a pass at level `currentUserPassLevel`: the rewards,
    // the owned paid tracks and, per track, whether this tier's reward is claimed.
    void SetPass(PassType passType, const std::array<RewardInfo, 3>& passReward, bool isPass1, bool isPass2,
                 int passLevel, int currentUserPassLevel, bool freeRewardCheck, bool pass1RewardCheck,
                 bool pass2RewardCheck);
    // The claimed marks of the three tracks, and the claimable marks: the free reward while not
    // claimed, a paid reward while owned and not claimed.
    void SetRewardState(bool free, bool isPass1, bool isPass2, bool isBuyPass1, bool isBuyPass2);
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

private:
    void ShowReward(int track, const RewardInfo& reward);
    // Buys the next tier: 50 gems for 50 score on the three battle-pass tracks; nothing with fewer gems.
    void Unlock();
};
