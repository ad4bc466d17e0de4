#pragma once

// A battle of the game's own "InGameScene" played to its result in a headless game world, as a
// player who leaves it to auto play, taps the stage's opening tip away and, whenever a reward card or
// a revival is offered, taps the first.

#include "network/GameWorld.h"

#include "battle/BattleRunner.h"
#include "battle/result/StageRewardPopup.h"
#include "battle/unit/UnitManager.h"
#include "common/GameStatic.h"
#include "common/MyTime.h"
#include "engine/core/Object.h"
#include "network/NetWorkManager.h"

#include <gtest/gtest.h>

namespace gameserver::test {

// Steps the battle until its result popup is open with its buttons unlocked (its requests are
// answered and the experience is counted); the popup, or none (with a failure that tells how far
// the battle got) when that did not happen within `maxFrames`.
inline StageRewardPopup* PlayToResult(network::test::GameWorld& game, int maxFrames) {
    StageRewardPopup* result = nullptr;
    battle::test::BattlePopups popups;
    const bool ended = game.StepUntil(
        [&game, &result, &popups] {
            if (popups.StartTipWaiting()) game.finger.Click("StartTipBtn");
            if (popups.CardChoice()) game.finger.Click("CardSlot0");
            if (popups.RevivalChoice()) game.finger.Click("ChoiceBtn0");
            result = popups.Result();
            return result && result->popupActive() && result->btns.at(0)->interactable();
        },
        maxFrames);
    EXPECT_TRUE(ended) << "the battle reached its result: outcome " << static_cast<int>(GameStatic::gameClear)
                       << ", result open " << (result && result->popupActive()) << ", squad "
                       << UnitManager::Instance().players.size() << ", requests idle "
                       << NetWorkManager::Instance().currentLoadCountIsZero() << ", game clock " << MyTime::TimeScale();
    return ended ? result : nullptr;
}

// The gold of a result's granted list.
inline int GrantedGold(const StageRewardPopup& result) {
    int gold = 0;
    for (const auto& reward : result.rewardInfos)
        if (reward->rewardType == RewardType::Money && reward->rewardKind == 0) gold += reward->rewardCount;
    return gold;
}

} // namespace gameserver::test
