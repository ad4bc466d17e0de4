// The first campaign stages played under auto play by a new account's squad (normal units 0, 1 and 2
// at tier 0 and level 1) over ten seeds each, as a new player meets them: the wins of each stage are
// printed, and the first stage, which every launch enters until it is cleared, is won nearly always.
// One case per stage, so that the stages run side by side.
#include "BattleRunner.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace battle_CampaignBalanceTest {

namespace {

using battle::test::BattleEnd;
using battle::test::BattleRunner;
using battle::test::BattleSetup;
using battle::test::PartyMember;

constexpr int Seeds = 10;

const std::vector<PartyMember> NewSquad{
    {UnitType::Normal, 0, 0, 1}, {UnitType::Normal, 1, 0, 1}, {UnitType::Normal, 2, 0, 1}};

struct Case {
    int stage;
    // The fewest of the ten runs the squad wins.
    int leastWins;
};

class CampaignBalanceTest : public testing::TestWithParam<Case> {};

TEST_P(CampaignBalanceTest, ANewSquadUnderAutoPlayWinsTheStageOftenEnough) {
    const Case& test = GetParam();
    int wins = 0;
    for (int seed = 1; seed <= Seeds; ++seed) {
        BattleSetup setup{StageType::CampaignStage, test.stage, seed, NewSquad};
        const BattleEnd end = BattleRunner::Run(setup);
        ASSERT_NE(end.result, GameState::None) << "stage " << test.stage << " seed " << seed << " ended: " << end;
        wins += end.result == GameState::Clear ? 1 : 0;
    }
    std::printf("campaign stage %d: a new squad won %d of %d\n", test.stage, wins, Seeds);
    EXPECT_GE(wins, test.leastWins) << "stage " << test.stage;
}

// Stage 0 is the one that must be won; the later stages only report how the squad fares as they grow
// harder.
INSTANTIATE_TEST_SUITE_P(Stages, CampaignBalanceTest,
                         testing::Values(Case{0, 9}, Case{1, 0}, Case{2, 0}, Case{4, 0}, Case{9, 0}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

} // namespace

} // namespace battle_CampaignBalanceTest
