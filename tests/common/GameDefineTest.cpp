/*
 * Pins the game's balance formulas and lookup tables to known values, one table of rows per test.
 * The functions are called directly with plain arguments, so no world or player data is set up.
 * Rows outside the valid range are included where a fallback is expected: an empty name or a
 * target of -1. Each check prints its inputs, which identifies the failing row.
 */
#include "common/GameDefine.h"

#include <gtest/gtest.h>

namespace common_GameDefineTest {

namespace {

TEST(GameDefineTest, EnergyCapAndLevelUpCost) {
    struct Case {
        int level;
        int maxEnergy;
        int levelUpCost;
    };
    // The rows fit a cap of 30 + level and a cost of 500 * (level + 1): level 3 gives 33 and 2000.
    // Other tests rely on these numbers for their energy cap and gold amounts.
    for (const Case& c : {Case{0, 30, 500}, Case{3, 33, 2000}, Case{10, 40, 5500}}) {
        EXPECT_EQ(GameDefine::MaxEnergy(c.level), c.maxEnergy) << c.level;
        EXPECT_EQ(GameDefine::EquipmentLevelUpCost(c.level), c.levelUpCost) << c.level;
    }
}

TEST(GameDefineTest, EquipmentDamageGrowsWithTierAndLevel) {
    struct Case {
        int level;
        int tier;
        float damage;
    };
    // The rows fit 100 * 1.3^tier * (1 + 0.04 * level). Level 5 at tier 1 gives 100 * 1.3 * 1.2 =
    // 156. The tolerance absorbs float rounding in the products.
    for (const Case& c : {Case{0, 0, 100.0f}, Case{5, 1, 156.0f}, Case{10, 2, 1.69f * 1.4f * 100.0f}}) {
        EXPECT_NEAR(GameDefine::EquipmentDamage(c.level, c.tier), c.damage, 1e-3f) << c.level << "/" << c.tier;
    }
}

TEST(GameDefineTest, NamesOutsideTheTablesAreEmpty) {
    struct Case {
        int index;
        const char* goods;
        const char* scroll;
    };
    // Indexes just below and just above the tables, -1 and 3, must give empty text. Goods and
    // money share the same names, while scrolls have only two, so index 2 is already outside for
    // them.
    for (const Case& c : {Case{-1, "", ""}, Case{0, "Gold", "NormalScroll"}, Case{1, "Vel", "HeroScroll"},
                          Case{2, "Energy", ""}, Case{3, "", ""}}) {
        EXPECT_EQ(GameDefine::Goodsname(c.index), c.goods) << c.index;
        EXPECT_EQ(GameDefine::Moneyname(c.index), c.goods) << c.index;
        EXPECT_EQ(GameDefine::Scrollsname(c.index), c.scroll) << c.index;
    }
}

TEST(GameDefineTest, AchievementTargets) {
    struct Case {
        AchieveMentType kind;
        int level;
        int target;
    };
    // Both End and a value below the first kind give -1, so a caller can tell a missing target
    // from a real one. The level starts at 0 for the first target.
    for (const Case& c : {
             Case{AchieveMentType::UserLevel, 0, 2},
             Case{AchieveMentType::Login, 2, 30},
             Case{AchieveMentType::CampaignStageClear, 1, 10},
             Case{AchieveMentType::Ads, 0, 5},
             Case{AchieveMentType::HeroTier, 2, 9},
             Case{AchieveMentType::EquipmentMerge, 0, 3},
             Case{AchieveMentType::EquipmentLevel, 4, 50},
             Case{AchieveMentType::End, 0, -1},
             Case{static_cast<AchieveMentType>(-1), 3, -1},
         }) {
        EXPECT_EQ(GameDefine::GetAchieveCondition(c.kind, c.level), c.target) << static_cast<int>(c.kind);
    }
}

TEST(GameDefineTest, SkillValuesByAttackTypeAndTier) {
    struct Case {
        AttackType type;
        int tier;
        float value;
    };
    // Each attack type is checked at a single tier, so a row pins one point and not the whole
    // growth curve. EffectAttack at tier 2 expects 1 / 0.81, which is 1 / 0.9 squared; Straight
    // and None stay at 1 even at tiers 5 and 3.
    for (const Case& c : {
             Case{AttackType::Telekinesis, 2, 90.0f},
             Case{AttackType::ActiveSkille, 0, 1.0f},
             Case{AttackType::EffectAttack, 2, 1.0f / 0.81f},
             Case{AttackType::Straight, 5, 1.0f},
             Case{AttackType::None, 3, 1.0f},
             Case{AttackType::SpeedBuff, 4, 0.6f},
             Case{AttackType::Snapshot3, 1, 3.0f},
             Case{AttackType::Multiway5, 1, 5.0f},
             Case{AttackType::TwoConsecutiveHits, 0, 2.0f},
             Case{AttackType::DashAttack, 0, 1.5f},
             Case{AttackType::Breath, 9, 20.0f},
             Case{AttackType::Gun, 1, 0.7f},
             Case{AttackType::DropBullet, 3, 25.0f},
             Case{AttackType::DashingBatter, 0, 0.0f},
             Case{AttackType::FlameArrow, 2, 12.0f},
             Case{AttackType::ShieldBoom, 1, 4.0f},
             Case{AttackType::MultiAttack, 2, 15.0f},
             Case{AttackType::MultiMeteor, 3, 7.0f},
         }) {
        EXPECT_NEAR(GameDefine::GetAttackTypeDamageValue(c.type, c.tier), c.value, 1e-5f)
            << static_cast<int>(c.type) << " tier " << c.tier;
    }
}

} // namespace

} // namespace common_GameDefineTest
