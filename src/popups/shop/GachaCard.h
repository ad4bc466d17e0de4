#pragma once

#include "common/RewardInfo.h"
#include "ui/SimpleUI.h"

#include <string>
#include <string_view>

// The draw reveal's card of one reward, drawn on the shop's wired elements, and the animation
// states that reveal it. The start state is the draw kind's prefix followed by the reward's grade
// (2 for the better rewards of a type); a type without a card plays the prefix alone and has no
// result state.
//
// Shop elements: images 0 and 1 the illustration, 2 the icon, 3 the frame, 4 the tier backdrop;
// textBoxes 28 the name, 29 the count. An element a reward does not use shows no picture, and every
// sprite is looked up within its list: a kind or tier beyond it shows none.
class GachaCard {
public:
    GachaCard() = delete;

    enum Images { IllustImage = 0, BackIllustImage = 1, IconImage = 2, FrameImage = 3, TierImage = 4 };
    enum Texts { NameText = 28, CountText = 29 };

    // The reward's grade: 1, or 2 for ten or more pieces, a unit of tier 2 or more, equipment of
    // tier 1 or more.
    static int Grade(const RewardInfo& reward);
    // The state that starts the reveal of the reward, and its grade.
    static std::string StartState(std::string_view prefix, const RewardInfo& reward, int& grade);
    // Fills the card for the reward at its grade; returns the result state, empty for a reward type
    // without a card (the card is then left as it was).
    static std::string Fill(const SimpleUI& shop, const RewardInfo& reward, int grade);
    // The kind the card shows: the drawn kind of a random reward, else its own.
    static int ShownKind(const RewardInfo& reward) {
        return reward.rewardRandKind != -1 ? reward.rewardRandKind : reward.rewardKind;
    }
};
