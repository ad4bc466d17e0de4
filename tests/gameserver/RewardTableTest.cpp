#include "gameserver/RateTables.h"

#include "engine/core/RandomGenerator.h"
#include "engine/core/ScriptedRandomSource.h"
#include "gameserver/GameTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace gameserver::test::gameserver_RewardTableTest {
namespace {

const GameTables& Shipped() {
    static const GameTables tables =
        GameTables::Load(std::filesystem::path(GAME_SOURCE_DATA_DIR) / "Resources/Data/XML");
    return tables;
}

TEST(RewardTableTest, TheShippedTablesDefineTheHeroesUnitsAndEquipment) {
    const GameTables& tables = Shipped();
    EXPECT_EQ(tables.heroes.size(), 12u);
    EXPECT_EQ(tables.units.size(), 15u);
    EXPECT_EQ(tables.equipment.size(), 15u);
    EXPECT_EQ(tables.campaignStages, 300);
    EXPECT_GT(tables.battlePassTiers, 0);
    EXPECT_EQ(tables.dungeonTrackRows, 20);
}

TEST(RewardTableTest, AScriptedDrawPicksTheRowByWeightAndTheKindFromItsPool) {
    const RewardRate rows[] = {
        {3, RewardType::Money, RewardPool::Fixed, 1, 50},
        {2, RewardType::Unit, RewardPool::AnyUnit, 0, 2},
    };
    const RewardTable table(rows, Shipped());
    struct Case {
        std::vector<double> draws;
        int index;
        RewardType type;
        int kind;
    };
    const Case cases[] = {
        {{0}, 0, RewardType::Money, 1},     {{2}, 0, RewardType::Money, 1},      {{3, 7}, 1, RewardType::Unit, 7},
        {{4, 14}, 1, RewardType::Unit, 14}, {{99, 99}, 1, RewardType::Unit, 14},
    };
    for (const Case& c : cases) {
        engine::ScriptedRandomSource random(c.draws);
        const DrawnReward reward = table.Draw(random);
        EXPECT_EQ(reward.index, c.index);
        EXPECT_EQ(reward.type, c.type);
        EXPECT_EQ(reward.kind, c.kind);
        EXPECT_EQ(random.remaining(), 0u) << "a fixed row draws no kind";
    }
}

TEST(RewardTableTest, EveryDrawGivesSomethingTheClientCanGrant) {
    const RateTables rates(Shipped());
    engine::RandomGenerator random(99);
    for (int kind = 0; kind < RateTables::DrawKinds; ++kind) {
        std::set<int> rows;
        for (int i = 0; i < 2000; ++i) {
            const DrawnReward reward = rates.Draw(kind)->Draw(random);
            rows.insert(reward.index);
            switch (reward.type) {
            case RewardType::Piece:
                EXPECT_TRUE(reward.kind >= 0 && reward.kind < 10);
                break;
            case RewardType::Unit:
                EXPECT_TRUE(reward.kind >= 0 && reward.kind < 15);
                break;
            case RewardType::Equipment:
                EXPECT_TRUE(reward.kind >= 0 && reward.kind < 13);
                break;
            case RewardType::Scroll:
                EXPECT_TRUE(reward.kind == 0 || reward.kind == 1);
                break;
            case RewardType::Tiket:
                EXPECT_TRUE(reward.kind >= 0 && reward.kind < 4);
                break;
            default:
                ADD_FAILURE() << "draw kind " << kind << " gave reward type " << static_cast<int>(reward.type);
            }
            EXPECT_GE(reward.count, 0);
        }
        EXPECT_EQ(static_cast<int>(rows.size()), rates.Draw(kind)->Size())
            << "every row of kind " << kind << " comes up";
    }
    EXPECT_EQ(rates.Draw(4), nullptr);
    EXPECT_EQ(rates.Draw(-1), nullptr);
}

} // namespace
} // namespace gameserver::test::gameserver_RewardTableTest
