/*
 * Checks the pass model apart from the pass screens: the level a score reaches, what a claim
 * grants and where the list opens. The tests go through a table of five passes, each leading to
 * its tier table in DataManager and to its three tracks, so one loop can swap tables, set scores
 * and read counts for every pass. Ownership reaches the model through a callback that reads the
 * fixture's array, and its pushes come back as a count. Claims also pay into the player's goods
 * and can open the shared reward popup, so every test that claims opens the lobby first.
 */
#include "PassTest.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <set>

namespace popups_pass_PassTracksTest {

namespace {

using Tracks = std::array<PassType, 3>;

// The five passes of the lobby: their tables and their free, paid-1 and paid-2 tracks.
struct Pass {
    // The name the model puts in its error when the table is not loaded; the tests also label
    // their failures with it.
    const char* table;
    // A pointer to a DataManager member, not to a table, so a test can assign or reset the table
    // and this entry still leads to it.
    PassTracks::Table tiers;
    // Ordered free, paid 1, paid 2, the order in which the model numbers its tracks and a tier
    // lists its rewards.
    Tracks tracks;
};
// Some tests pick a pass by its position (0, 2 and 3), so a new pass belongs at the end.
const Pass Passes[] = {
    {"BattlePass", &DataManager::battlePassInfos, {PassType::Battle0, PassType::Battle1, PassType::Battle2}},
    {"LevelPass", &DataManager::levelPassInfos, {PassType::Level0, PassType::Level1, PassType::Level2}},
    {"StagePass", &DataManager::stagePassInfos, {PassType::Stage0, PassType::Stage1, PassType::Stage2}},
    {"Event1Pass", &DataManager::eventPass1Infos, {PassType::Event00, PassType::Event01, PassType::Event02}},
    {"Event2Pass", &DataManager::eventPass2Infos, {PassType::Event10, PassType::Event11, PassType::Event12}},
};

// The pass model over each pass's table and tracks, with the paid tracks owned as the test says and
// its pushes counted.
class PassTracksTest : public pass::test::PassTest {
protected:
    // Both callbacks capture the fixture, so a test may change `owned` after building the model
    // and the next claim sees it. The push callback only counts, in place of sending the tracks.
    PassTracks Model(const Pass& pass) {
        return PassTracks(
            pass.table, pass.tiers, pass.tracks, [this] { return owned; }, [this](const PassTracks&) { ++pushes; });
    }
    // Writes all three tracks, so that no test depends on which of them the model reads its level
    // from.
    static void SetScore(const Pass& pass, int score) {
        for (PassType type : pass.tracks)
            Track(type).currentPassScore = score;
    }

    // Index 0 is paid track 1 and index 1 is paid track 2; the free track has no entry because it
    // needs no purchase.
    std::array<bool, 2> owned{};
    int pushes = 0;
};

// The level is the number of requirements below the score plus one, capped at the table's size,
// and 0 for a score of 0 or less. With 100, 200 and 300, a score of 150 has passed only 100, so
// the level is 2; 200 also gives 2, since a requirement met exactly is not yet passed.
TEST_F(PassTracksTest, TheLevelIsTheFirstTierWhoseRequirementTheScoreDoesNotPass) {
    DataManager::Instance().battlePassInfos = Tiers({100, 200, 300});
    const struct Case {
        int score;
        int level;
    } cases[] = {
        {-5, 0},
        {0, 0},
        // One point reaches the first tier, whose requirement is not below it.
        {1, 1},
        {100, 1},
        // Between two requirements: the higher tier.
        {101, 2},
        {150, 2},
        {200, 2},
        {300, 3},
        // Above the last requirement: every tier.
        {301, 3},
        {1'000'000, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassTracks::LevelOf(*DataManager::Instance().battlePassInfos, c.score), c.level) << c.score;
    EXPECT_EQ(PassTracks::LevelOf({}, 50), 0) << "an empty table reaches nothing";
}

// Tries each requirement exactly and one point above it. The second check holds only while the
// requirements rise strictly: if two neighbouring tiers asked for the same score, one more point
// would pass both and skip a level.
TEST_F(PassTracksTest, OnEveryShippedTableAScoreReachesTheTierItMeetsAndAboveTheLastEveryTier) {
    for (const Pass& pass : Passes) {
        const PassTracks model = Model(pass);
        const PassTracks::Tiers& tiers = model.TierList();
        // Stops the test on an empty or cut-short table, which the loop would otherwise accept
        // with few checks or none, and keeps the back() below valid.
        ASSERT_GE(tiers.size(), 30u) << pass.table;
        SetScore(pass, 0);
        EXPECT_EQ(model.Level(), 0) << pass.table;
        EXPECT_FALSE(model.Claimable()) << pass.table;
        for (std::size_t i = 0; i < tiers.size(); ++i) {
            const int reach = tiers[i]->reachScore;
            SetScore(pass, reach);
            EXPECT_EQ(model.Level(), static_cast<int>(i) + 1) << pass.table << " at " << reach;
            if (i + 1 < tiers.size()) {
                SetScore(pass, reach + 1);
                EXPECT_EQ(model.Level(), static_cast<int>(i) + 2) << pass.table << " between, at " << reach + 1;
            }
        }
        SetScore(pass, tiers.back()->reachScore + 1);
        EXPECT_EQ(model.Level(), static_cast<int>(tiers.size())) << pass.table << " above the last requirement";
        // No paid track is owned here, so the free track alone makes the pass claimable.
        EXPECT_TRUE(model.Claimable()) << pass.table;
    }
}

// Claims at rising scores, with the paid tracks bought along the way, on each pass: every claim
// grants, track by track, exactly the tiers from the track's count up to the level, so what is
// claimed stays the first tiers of each track, and only owned tracks move.
TEST_F(PassTracksTest, ClaimsTakeEachOwnedTrackFromItsCountToTheLevelSoTheClaimedTiersStayAPrefix) {
    OpenLobby();
    // The levels reached are 0, 2, 2, 4, 4, 4 and 5. The first step has nothing to claim, the
    // third and fifth only what a newly bought track has to catch up on, and the sixth nothing,
    // because 320 stays within the same tier as 310.
    const struct Step {
        int score;
        std::array<bool, 2> owned;
    } steps[] = {
        {0, {false, false}}, {150, {false, false}}, {150, {false, true}},  {310, {false, true}},
        {310, {true, true}}, {320, {true, true}},   {1000, {true, false}},
    };
    for (const Pass& pass : Passes) {
        DataManager::Instance().*pass.tiers = Tiers({100, 200, 300, 400, 500});
        // The counts must start at 0, or tiers counted as claimed earlier would be missing from
        // the grants.
        for (PassType type : pass.tracks)
            Track(type) = PassInfo();
        PassTracks model = Model(pass);
        pushes = 0;
        for (const Step& step : steps) {
            SetScore(pass, step.score);
            owned = step.owned;
            // Read before the claim, because ClaimAll() moves the counts up to the level.
            const std::array<int, 3> before{model.Count(PassTracks::Free), model.Count(PassTracks::Paid1),
                                            model.Count(PassTracks::Paid2)};
            const int level = model.Level();
            const PassTracks::Claim claim = model.ClaimAll();
            std::vector<std::pair<int, int>> expected;
            for (int track = 0; track < 3; ++track) {
                const bool mine = track == 0 || step.owned[static_cast<std::size_t>(track - 1)];
                // Built in the order of the grants, by track and then by rising tier. At the third
                // step the free track already stands at 2, so only tiers 0 and 1 of paid track 2
                // are due.
                for (int tier = before[track]; mine && tier < level; ++tier)
                    expected.emplace_back(tier, track);
                const int count = model.Count(static_cast<PassTracks::Track>(track));
                EXPECT_EQ(count, mine ? std::max(before[track], level) : before[track])
                    << pass.table << " track " << track << " at " << step.score;
            }
            std::vector<std::pair<int, int>> granted;
            // Each ticket count leads back to its source: 33 gives (33 - 1) / 10 = tier 3 and a
            // remainder of 2, track 2.
            for (const RewardInfo& reward : claim.rewards)
                granted.push_back(TierAndTrack(reward));
            EXPECT_EQ(granted, expected) << pass.table << " at " << step.score;
            EXPECT_FALSE(model.Claimable()) << pass.table << " at " << step.score;
        }
        EXPECT_EQ(pushes, static_cast<int>(std::size(steps))) << "every claim pushes, also an empty one";
        // The paid-2 track bought at 150 was claimed from tier 0; paid 1, bought at 310 (level 4),
        // from tier 0 too; paid 2, no longer owned at 1000, stays at 4.
        EXPECT_EQ(model.Count(PassTracks::Free), 5) << pass.table;
        EXPECT_EQ(model.Count(PassTracks::Paid1), 5) << pass.table;
        EXPECT_EQ(model.Count(PassTracks::Paid2), 4) << pass.table;
    }
}

// Score 201 reaches three tiers of the shipped battle table. The unowned track lies between the
// two owned ones, so this shows that it is stepped over without ending the claim or shifting the
// rewards of the track after it.
TEST_F(PassTracksTest, AClaimWithPaidTwoOwnedAndPaidOneNotGrantsTheFreeAndPaidTwoRewards) {
    OpenLobby();
    Settle();
    // Answers the start-up requests before the score is set and the goods are read.
    Queued();
    const Pass& battle = Passes[0];
    SetScore(battle, 201);
    owned = {false, true};
    PassTracks model = Model(battle);
    const int tickets0 = goods().tiket[0];
    const int tickets2 = goods().tiket[2];
    const auto& tiers = model.TierList();
    const PassTracks::Claim claim = model.ClaimAll();
    // Tiers 0 to 2 of the free track, then of paid track 2.
    ASSERT_EQ(claim.rewards.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        // Rewards 0 to 2 are the free track's and 3 to 5 are paid track 2's, hence the offset of
        // 3.
        EXPECT_EQ(claim.rewards[i].rewardCount, tiers[i]->rewardInfo[0]->rewardCount);
        EXPECT_EQ(claim.rewards[3 + i].rewardType, tiers[i]->rewardInfo[2]->rewardType);
    }
    EXPECT_EQ(model.Count(PassTracks::Free), 3);
    EXPECT_EQ(model.Count(PassTracks::Paid1), 0) << "paid track 1 is not owned";
    EXPECT_EQ(model.Count(PassTracks::Paid2), 3);
    EXPECT_EQ(goods().tiket[0], tickets0) << "no paid-1 ticket";
    EXPECT_EQ(goods().tiket[2], tickets2);
    // The shipped free track's first three tiers are gold: the popup announces their sum.
    EXPECT_EQ(claim.gold, 500 + 600 + 700);
    EXPECT_EQ(claim.vel, 0);
    EXPECT_TRUE(RewardPopup::Instanse()->popupActive());
    EXPECT_EQ(RewardPopup::Instanse()->gold, claim.gold);
    EXPECT_EQ(RewardPopup::Instanse()->scrollslots.size(), 6u);
}

// At 250 the level is 3, the count already set on each track, so no tier is left even with both
// paid tracks owned.
TEST_F(PassTracksTest, AClaimWithNothingNewOpensNoPopupButStillPushes) {
    OpenLobby();
    const Pass& battle = Passes[0];
    SetScore(battle, 250);
    owned = {true, true};
    for (PassType type : battle.tracks)
        Track(type).currentRewardCount = 3;
    PassTracks model = Model(battle);
    const PassTracks::Claim claim = model.ClaimAll();
    EXPECT_TRUE(claim.rewards.empty());
    EXPECT_FALSE(RewardPopup::Instanse()->popupActive());
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(model.Count(PassTracks::Free), 3);
}

TEST_F(PassTracksTest, AClaimSumsGoldAndGemsApartAndATableWithoutARewardGrantsNothingThere) {
    OpenLobby();
    PassTracks::Tiers tiers = Tiers({10, 20, 30});
    // Money of index 0 is gold and of index 1 gems, so the free track should add up to 500 + 100 =
    // 600 gold and 30 gems.
    tiers[0]->rewardInfo[0] = std::make_shared<RewardInfo>(RewardType::Money, 0, 500);
    tiers[1]->rewardInfo[0] = std::make_shared<RewardInfo>(RewardType::Money, 1, 30);
    tiers[2]->rewardInfo[0] = std::make_shared<RewardInfo>(RewardType::Money, 0, 100);
    tiers[1]->rewardInfo[2] = nullptr;
    DataManager::Instance().eventPass1Infos = tiers;
    const Pass& event = Passes[3];
    SetScore(event, 30);
    owned = {false, true};
    const int gold = goods().gold;
    const int gems = goods().vel;
    PassTracks model = Model(event);
    const PassTracks::Claim claim = model.ClaimAll();
    EXPECT_EQ(claim.gold, 600);
    EXPECT_EQ(claim.vel, 30);
    EXPECT_EQ(goods().gold, gold + 600);
    EXPECT_EQ(goods().vel, gems + 30);
    EXPECT_EQ(RewardPopup::Instanse()->vel, 30);
    EXPECT_EQ(claim.rewards.size(), 6u) << "the missing reward is granted as nothing";
    // Index 4 is tier 1 of paid track 2: three free rewards come first, then that track's tiers in
    // order.
    EXPECT_EQ(claim.rewards[4].rewardType, RewardType::ETC);
    // The count passes the tier without a reward too, so that tier does not stay due.
    EXPECT_EQ(model.Count(PassTracks::Paid2), 3);
}

TEST_F(PassTracksTest, ATableNotLoadedReachesNothingAndSaysSo) {
    DataManager::Instance().stagePassInfos.reset();
    const Pass& stage = Passes[2];
    SetScore(stage, 50);
    PassTracks model = Model(stage);
    // Capturing starts before the first query, and the several queries below must add up to a
    // single error.
    engine::LogCapture log;
    EXPECT_EQ(model.TierCount(), 0);
    EXPECT_EQ(model.Level(), 0);
    EXPECT_FALSE(model.Claimable());
    EXPECT_EQ(model.Rewards(0)[0].rewardType, RewardType::ETC);
    EXPECT_EQ(log.Count(engine::LogType::Error, "the pass table \"StagePass\" is not loaded"), 1) << "said once";
}

// The offset is (level - firstTier) x 154 - 154, one row being 154 high. Level 25 on a list
// starting at tier 20 gives 5 x 154 - 154 = 616, the same as level 5 from tier 0; level 0 gives
// -154, one row above the top.
TEST_F(PassTracksTest, TheListOpensWithTheLastReachedTierAtTheTop) {
    const struct Case {
        int level, firstTier;
        float y;
    } cases[] = {{0, 0, -154.0f}, {1, 0, 0.0f}, {5, 0, 616.0f}, {25, 20, 616.0f}, {12, 10, 154.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(PassTracks::ListOffset(c.level, c.firstTier), c.y) << c.level << " from " << c.firstTier;
}

} // namespace

} // namespace popups_pass_PassTracksTest
