/*
 * Shows one step of a dungeon reward track and grants its two rewards. SetSeasonPass must fill the
 * row before GetItem is used, and both work on claimed flags shared with the caller.
 */
#include "popups/pass/SeasonItemSlot.h"

#include "common/UserData.h"
#include "engine/core/Vector3.h"
#include "ui/ScreenElements.h"

namespace {

using E = ScreenElements;

// Where a claimed reward's flying icons start.
constexpr engine::Vector3 GrantFrom{0.0f, 1.0f, 0.0f};

} // namespace

bool SeasonItemSlot::IsGetItem(int index) const {
    return isGetItem && (index == 0 || index == 1) && (*isGetItem)[static_cast<std::size_t>(index)];
}

void SeasonItemSlot::SetSeasonPass(int passType, const std::array<RewardInfo, 2>& _reward, int level, int _score,
                                   ClaimedFlags isGet, bool isLock) {
    reward = _reward;
    // The flags are shared, not copied, so a claim made in GetItem is visible to the caller. A
    // null pointer is replaced by a fresh unclaimed pair, which keeps the dereferences below
    // valid.
    isGetItem = isGet ? std::move(isGet) : std::make_shared<std::array<bool, 2>>();
    score = _score;
    currentLevel = level;
    eventIndex = passType - SeasonTrack;
    UserData& data = UserData::Instance();
    E::SetText(*this, 0, std::to_string(score));
    for (int i = 0; i < 2; ++i) {
        const RewardInfo& shown = reward[static_cast<std::size_t>(i)];
        E::SetSprite(*this, i, data.GetRewardImage(shown.rewardType, shown.rewardKind, -1));
        E::SetText(*this, i + 1, std::to_string(shown.rewardCount));
        E::ShowObject(*this, 2 * i, (*isGetItem)[static_cast<std::size_t>(i)]);
        E::ShowObject(*this, 2 * i + 1, isLock);
    }
    // This comes after the loop because it overrides the pass reward's lock set there.
    if (eventIndex == 0) E::ShowObject(*this, 3, isLock || !data.userInfo.isSeasonPass);
}

void SeasonItemSlot::GetItem(int index) {
    if (index != 0 && index != 1) return;
    bool& claimed = (*isGetItem)[static_cast<std::size_t>(index)];
    // The flag blocks a second grant of the same reward.
    if (claimed) return;
    UserData::Instance().GetReward(reward[static_cast<std::size_t>(index)], GrantFrom, false, true);
    claimed = true;
    E::ShowObject(*this, 2 * index, true);
}
