/*
 * Works out the game's rule values from small constant tables and formulas: caps, costs, equipment
 * power, word keys, achievement targets and skill values. No function keeps state, so a result
 * depends on its arguments alone. The table lookups answer an unknown index or type with a
 * fallback (an empty string, -1 or 1.0) instead of failing.
 */
#include "common/GameDefine.h"

#include <cmath>

namespace {

constexpr std::array<const char*, 3> goodsNames{"Gold", "Vel", "Energy"};
constexpr std::array<const char*, 2> scrollNames{"NormalScroll", "HeroScroll"};

// The range is tested while the index is still an int, since a negative one cast to size_t would
// become huge. Index 2 gives "Energy" from goodsNames but "" from scrollNames, which ends at 1.
template <std::size_t N> std::string NameAt(const std::array<const char*, N>& names, int index) {
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)] : "";
}

// Each achievement's target grows by the same step per level: step x (level + 1).
constexpr std::array<int, GameDefine::AchievementQuestSize> achieveSteps{
    5,  // CampaignStageClear
    10, // Login
    2,  // UserLevel
    3,  // HeroTier
    10, // EpicTiketDraw
    5,  // EndlessPlay
    5,  // SeasonPlay
    5,  // WeeklyPlay
    3,  // UnitMerge
    10, // HeroLevel
    10, // UnitLevel
    10, // EquipmentLevel
    3,  // EquipmentMerge
    5,  // Ads
};

enum class Formula {
    Constant,         // value
    Linear,           // perTier x tier + atTierZero, in integers
    InverseTierPower, // 1 / 0.9^tier
};

// A Constant row uses only `value`, a Linear row only `perTier` and `atTierZero`, and an
// InverseTierPower row none of the three.
struct SkillValueRow {
    AttackType type;
    Formula formula;
    float value;
    int perTier;
    int atTierZero;
};

// The size must match the number of rows: spare elements would be zeroed Constant rows, giving 0
// for the attack type of value 0. The lookup stops at the first match, so a second row for a type
// would have no effect.
constexpr std::array<SkillValueRow, 23> skillValues{{
    {AttackType::SpeedBuff, Formula::Constant, 0.6f, 0, 0},
    {AttackType::RangeBuff, Formula::Constant, 3.0f, 0, 0},
    {AttackType::Multiway3, Formula::Constant, 3.0f, 0, 0},
    {AttackType::Shield, Formula::Constant, 3.0f, 0, 0},
    {AttackType::Snapshot3, Formula::Constant, 3.0f, 0, 0},
    {AttackType::DamageBuff, Formula::Constant, 5.0f, 0, 0},
    {AttackType::Multiway5, Formula::Constant, 5.0f, 0, 0},
    {AttackType::Splash, Formula::Constant, 2.0f, 0, 0},
    {AttackType::Mace, Formula::Constant, 2.0f, 0, 0},
    {AttackType::TwoConsecutiveHits, Formula::Constant, 2.0f, 0, 0},
    {AttackType::Penetrating, Formula::Constant, 1.5f, 0, 0},
    {AttackType::DashAttack, Formula::Constant, 1.5f, 0, 0},
    {AttackType::Breath, Formula::Constant, 20.0f, 0, 0},
    {AttackType::Gun, Formula::Constant, 0.7f, 0, 0},
    {AttackType::Telekinesis, Formula::Linear, 0.0f, 30, 30},
    {AttackType::DropBullet, Formula::Linear, 0.0f, 5, 10},
    {AttackType::DashingBatter, Formula::Linear, 0.0f, 4, 0},
    {AttackType::FlameArrow, Formula::Linear, 0.0f, 6, 0},
    {AttackType::ShieldBoom, Formula::Linear, 0.0f, 2, 2},
    {AttackType::MultiAttack, Formula::Linear, 0.0f, 5, 5},
    {AttackType::MultiMeteor, Formula::Linear, 0.0f, 1, 4},
    {AttackType::EffectAttack, Formula::InverseTierPower, 0.0f, 0, 0},
    {AttackType::ActiveSkille, Formula::InverseTierPower, 0.0f, 0, 0},
}};

// Single-precision power as the game computes it: the double result narrowed to float.
float PowF(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

} // namespace

int GameDefine::MaxEnergy(int level) {
    return level + 30;
}

int GameDefine::EquipmentLevelUpCost(int level) {
    return 500 * level + 500;
}

float GameDefine::EquipmentDamage(int level, int tier) {
    // Tier counts twice, as a power and inside the sum. Level 10 at tier 2 gives 1.69 x (0.2 + 0.2
    // + 1.0) x 100, about 236.6.
    return PowF(1.3f, static_cast<float>(tier)) *
           (0.02f * static_cast<float>(level) + 0.1f * static_cast<float>(tier) + 1.0f) * 100.0f;
}

std::string GameDefine::Goodsname(int index) {
    return NameAt(goodsNames, index);
}

std::string GameDefine::Moneyname(int index) {
    return NameAt(goodsNames, index);
}

std::string GameDefine::Scrollsname(int index) {
    return NameAt(scrollNames, index);
}

int GameDefine::GetAchieveCondition(AchieveMentType achieveKind, int questLevel) {
    const int kind = static_cast<int>(achieveKind);
    // The enum value is the position in achieveSteps, so the order of the steps must follow
    // AchieveMentType.
    if (kind < 0 || kind >= static_cast<int>(achieveSteps.size())) return -1;
    const int step = achieveSteps[static_cast<std::size_t>(kind)];
    // Login has step 10, so quest level 0 asks for 10 and quest level 2 for 10 x 2 + 10 = 30.
    return step * questLevel + step;
}

float GameDefine::GetAttackTypeDamageValue(AttackType index, int tier) {
    for (const SkillValueRow& row : skillValues) {
        if (row.type != index) continue;
        switch (row.formula) {
        case Formula::Constant:
            return row.value;
        case Formula::Linear:
            // Telekinesis at tier 2 gives 30 x 2 + 30 = 90; the sum is done in integers and
            // converted last.
            return static_cast<float>(row.perTier * tier + row.atTierZero);
        case Formula::InverseTierPower:
            // Grows with the tier, from 1 at tier 0 to 1 / 0.81, about 1.23, at tier 2.
            return 1.0f / PowF(0.9f, static_cast<float>(tier));
        }
    }
    // Every attack type without a row, None included.
    return 1.0f;
}
