/*
 * Keeps a copy of the reward and draws its picture and count. Only an ETC reward loads a fixed
 * picture; UserData chooses the others, and a count of 5 reads "x5".
 */
#include "ui/RewardSlotStandIn.h"

#include "common/UserData.h"
#include "engine/core/TextFormat.h"
#include "engine/io/Resources.h"
#include "ui/ScreenElements.h"

void RewardSlotStandIn::SetReward(const RewardInfo& reward) {
    rewardInfo = reward;
    ScreenElements::SetSprite(
        *this, 0,
        reward.rewardType == RewardType::ETC
            ? engine::Resources::Load<engine::Sprite>(ExperiencePicture)
            : UserData::Instance().GetRewardImage(reward.rewardType, reward.rewardKind, reward.rewardRandKind));
    ScreenElements::SetText(*this, 0, engine::Format("x{0}", reward.rewardCount));
}
