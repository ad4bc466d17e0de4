#pragma once

#include <cstdint>

// The rewards a reward card can give.
enum class CardReward : std::int32_t {
    RandomUnitLevelUp = 0,
    RandomHeroLevelUp = 1,
    RandomHeroSkillUp = 2,
    PartyLevelUp = 3,
    EnterHero = 4,
    Invincibility = 5,
    Haste = 6,
    SuperDash = 7,
    Shield = 8,
    AddRange = 9,
    AddPower = 10,
    GetHelperHero = 11,
    End = 12,
};

// The tier of a reward card.
enum class CardTier : std::int32_t {
    Normal = 0,
    Rare = 1,
    Epic = 2,
    End = 3,
};

// One drawn card: its reward, its tier and its target (a normal unit's index, a hero's index, or
// 1000 + a normal unit's index for a normal unit's shield).
struct CardInfo {
    CardReward cardReward = CardReward::End;
    CardTier cardTier = CardTier::Normal;
    int kind = -1;
};
