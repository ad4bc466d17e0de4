/*
 * Shows one track row and grants its rewards. SetSeasonPass stores the row's state and draws texts
 * and pictures, then ShowMarks derives the claimed and lock marks from that state. GetItem grants
 * a reward, records it as claimed and draws the marks again.
 */
#include "ui/SeasonItemSlotStandIn.h"

#include "common/UserData.h"
#include "engine/core/TextFormat.h"
#include "ui/ScreenElements.h"

void SeasonItemSlotStandIn::SetSeasonPass(int kind, const std::array<RewardInfo, 2>& rewards, int row, int required,
                                          const std::array<bool, 2>& isGet, bool isLock) {
    passType = kind;
    reward = rewards;
    level = row;
    score = required;
    isGetItem = isGet;
    locked = isLock;
    UserData& data = UserData::Instance();
    ScreenElements::SetText(*this, 0, std::to_string(required));
    for (int column = 0; column < 2; ++column) {
        const RewardInfo& shown = reward[static_cast<std::size_t>(column)];
        ScreenElements::SetSprite(*this, column, data.GetRewardImage(shown.rewardType, shown.rewardKind, -1));
        ScreenElements::SetText(*this, column + 1, engine::Format("x{0}", shown.rewardCount));
    }
    ShowMarks();
}

void SeasonItemSlotStandIn::ShowMarks() {
    // The pass is read from the user data at each call, so a newly owned pass unlocks column 1 at
    // the next refresh; other track kinds depend on `locked` alone.
    const bool passShut = passType == SeasonTrack && !UserData::Instance().userInfo.isSeasonPass;
    for (int column = 0; column < 2; ++column) {
        ScreenElements::ShowObject(*this, column, isGetItem[static_cast<std::size_t>(column)]);
        ScreenElements::ShowObject(*this, column + 2, locked || (column == 1 && passShut));
    }
}

void SeasonItemSlotStandIn::GetItem(int index) {
    // A claimed column returns here, so a second call grants nothing. Score and pass are not
    // tested; the caller decides those.
    if (index < 0 || index > 1 || isGetItem[static_cast<std::size_t>(index)]) return;
    RewardInfo granted = reward[static_cast<std::size_t>(index)];
    engine::Vector3 from;
    if (myRectTransform) from = myRectTransform->position();
    UserData::Instance().GetReward(granted, from, false, true);
    isGetItem[static_cast<std::size_t>(index)] = true;
    ShowMarks();
}
