// Every stage kind of the shipped game played under auto play from a seed, in the real battle scene
// with every real manager: each reaches its end by its kind's rule, logs no error, and replays to the
// same end state.
#include "BattleRunner.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

namespace battle_StageKindRunTest {

namespace {

using battle::test::BattleEnd;
using battle::test::BattleRunner;
using battle::test::BattleSetup;
using battle::test::PartyMember;

struct Case {
    const char* name;
    BattleSetup setup;
    // How the kind may end: a clear or a failure, a failure only; a weekly run also when its 120 s
    // run out.
    bool mayClear;
};

// A new player's campaign party (the three normal units the first login gives) and a hero party
// of the dungeons.
const std::vector<PartyMember> FirstParty{
    {UnitType::Normal, 0, 0, 1}, {UnitType::Normal, 1, 0, 1}, {UnitType::Normal, 2, 0, 1}};
const std::vector<PartyMember> HeroParty{{UnitType::Hero, 3, 2, 8}, {UnitType::Hero, 7, 1, 6}, {UnitType::Hero, 1, 1, 6}};

const Case Cases[] = {
    {"campaign", {StageType::CampaignStage, 0, 101, FirstParty}, true},
    {"destiny", {StageType::DestinyStage, 0, 102, HeroParty}, true},
    {"side story", {StageType::IPStage, 0, 103, HeroParty}, true},
    {"season", {StageType::Season, 0, 104, HeroParty}, false},
    {"weekly", {StageType::Weekly, 0, 105, HeroParty}, false},
    {"endless", {StageType::Endless, 0, 106, HeroParty}, false},
};

TEST(StageKindRunTest, EachKindReachesItsEndByItsRuleWithNoErrorAndReplaysAlike) {
    for (const Case& test : Cases) {
        SCOPED_TRACE(test.name);
        engine::LogCapture log;
        const BattleEnd first = BattleRunner::Run(test.setup);
        ASSERT_NE(first.result, GameState::None) << "the run ended: " << first;
        if (!test.mayClear) {
            EXPECT_EQ(first.result, GameState::Fail) << first;
        }
        if (test.setup.kind == StageType::Weekly && !first.squad.empty()) {
            EXPECT_GE(first.frames, 120 * 60 - 1) << "a weekly run with a live squad ends when its time is out";
        }
        if (test.setup.kind != StageType::Weekly && first.result == GameState::Fail) {
            EXPECT_TRUE(first.squad.empty()) << "a failure is a wipe: " << first;
        }
        EXPECT_EQ(log.Count(engine::LogType::Error), 0);
        EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
        const BattleEnd second = BattleRunner::Run(test.setup);
        EXPECT_EQ(second, first);
    }
}

} // namespace

} // namespace battle_StageKindRunTest
