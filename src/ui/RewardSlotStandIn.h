#pragma once

#include "common/RewardInfo.h"
#include "ui/RewardIcon.h"
#include "ui/SimpleUI.h"

// A plain reward icon for the sweep result panel until the reward screens provide their reward slot:
// the reward's picture in images 0 (the experience picture for an ETC reward) and "x" + its count
// in textBoxes 0.
class RewardSlotStandIn : public SimpleUI, public RewardIcon {
public:
    static constexpr const char* ExperiencePicture = "Sprites/UI/UI_Exp";

    RewardInfo rewardInfo;

    void SetReward(const RewardInfo& reward) override;
};
