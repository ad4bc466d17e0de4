/*
 * Works out the level of a pass from its score and table, and grants, counts and displays tiers by
 * it. The table, the score and the claimed counts are read from DataManager and UserData at each
 * call, so an object can be built for a single use. Claimed tiers run without gaps from the first
 * one, which is why one count per track is enough: ClaimAll starts granting at that count and then
 * raises it to the level.
 */
#include "popups/pass/PassTracks.h"

#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Vector3.h"
#include "popups/pass/BattlePassSlot.h"
#include "popups/shop/RewardPopup.h"

#include <algorithm>

namespace {

constexpr std::array<PassTracks::Track, PassTracks::TrackCount> AllTracks{PassTracks::Free, PassTracks::Paid1,
                                                                          PassTracks::Paid2};

} // namespace

PassTracks::PassTracks(std::string tableName, Table table, std::array<PassType, TrackCount> tracks, Ownership owned,
                       Push push)
    : tableName(std::move(tableName)), table(table), tracks(tracks), owned(std::move(owned)), push(std::move(push)) {}

const PassTracks::Tiers& PassTracks::TierList() const {
    static const Tiers none;
    const DataManager::Table<Tiers>& loaded = DataManager::Instance().*table;
    if (loaded) return *loaded;
    // The flag belongs to the object, so each new PassTracks can log the missing table once more.
    if (!reported) engine::Debug::LogError("PassTracks: the pass table \"" + tableName + "\" is not loaded");
    reported = true;
    return none;
}

std::array<RewardInfo, PassTracks::TrackCount> PassTracks::Rewards(int tier) const {
    std::array<RewardInfo, TrackCount> rewards;
    rewards.fill(RewardInfo(RewardType::ETC, -1, 0));
    const Tiers& tiers = TierList();
    if (tier < 0 || tier >= static_cast<int>(tiers.size()) || !tiers[static_cast<std::size_t>(tier)]) return rewards;
    const BattlePassInfo& row = *tiers[static_cast<std::size_t>(tier)];
    // A single track may have no reward at a tier; its placeholder then stays while the others are
    // filled.
    for (Track track : AllTracks)
        if (const auto& reward = row.rewardInfo[track]) rewards[track] = *reward;
    return rewards;
}

PassInfo& PassTracks::Info(Track track) const {
    return UserData::Instance().passList[tracks[track]];
}

bool PassTracks::Owned(Track track) const {
    if (track == Free) return true;
    // The ownership array holds just the paid tracks, hence the shift by one. An empty ownership
    // function leaves both paid tracks unowned.
    return owned && owned()[track - 1];
}

int PassTracks::LevelOf(const Tiers& tiers, int score) {
    if (score < 1) return 0;
    // The search relies on requirements that rise along the table. With 10, 20 and 30, a score of
    // 15 stops at the second tier and gives level 2, and 31 finds none and gives 3. An empty entry
    // can't be the stopping point but still counts in the position.
    const auto reached = std::find_if(tiers.begin(), tiers.end(),
                                      [score](const auto& tier) { return tier && tier->reachScore >= score; });
    return static_cast<int>(reached == tiers.end() ? tiers.size() : reached - tiers.begin() + 1);
}

bool PassTracks::Claimable() const {
    const int level = Level();
    return std::any_of(AllTracks.begin(), AllTracks.end(),
                       [&](Track track) { return Owned(track) && Count(track) < level; });
}

PassTracks::Claim PassTracks::ClaimAll() {
    UserData& data = UserData::Instance();
    const int level = Level();
    Claim claim;
    for (Track track : AllTracks) {
        if (!Owned(track)) continue;
        // With count 3 and level 5 this grants tiers 3 and 4. A negative count starts at tier 0.
        for (int tier = std::max(Count(track), 0); tier < level; ++tier) {
            // GetReward works on this local copy and may settle a random kind in it, so the totals
            // and the list are taken after the call.
            RewardInfo reward = Rewards(tier)[track];
            data.GetReward(reward, engine::Vector3::zero, false, false);
            if (reward.rewardType == RewardType::Money && reward.rewardKind == 0) claim.gold += reward.rewardCount;
            if (reward.rewardType == RewardType::Money && reward.rewardKind == 1) claim.vel += reward.rewardCount;
            claim.rewards.push_back(reward);
        }
    }
    if (!claim.rewards.empty()) {
        // The rewards are already granted by now; without a popup only their display is lost.
        if (RewardPopup* popup = RewardPopup::Instanse()) {
            popup->SetRewardsOpen(claim.gold, claim.vel, claim.rewards);
        } else {
            engine::Debug::LogWarning("PassTracks: the scene has no rewards popup to show the claim of \"" + tableName +
                                      "\"");
        }
    }
    // Claimed tiers only grow, so a count above the level (a shorter table) is kept.
    for (Track track : AllTracks)
        if (Owned(track)) Info(track).currentRewardCount = std::max(Count(track), level);
    // The push reads the counts from the player state, so it has to follow their raising.
    if (push) push(*this);
    return claim;
}

void PassTracks::SetRow(BattlePassSlot& row, int tier) const {
    row.SetPass(tracks[Free], Rewards(tier), Owned(Paid1), Owned(Paid2), tier, Level(), tier < Count(Free),
                tier < Count(Paid1), tier < Count(Paid2));
}

void PassTracks::SetClaimedRow(BattlePassSlot& row) const {
    const bool paid1 = Owned(Paid1);
    const bool paid2 = Owned(Paid2);
    row.SetRewardState(true, paid1, paid2, paid1, paid2);
}
