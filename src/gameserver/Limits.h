#pragma once

namespace gameserver {

// The ranges the server accepts for what the client pushes. Balances are totals the client has
// already changed, so any value inside the range is taken; these bounds only keep every sum the
// server makes far from overflowing a 32-bit integer.
struct Limits {
    static constexpr int Balance = 1'000'000'000;
    static constexpr int Energy = 1'000'000;
    static constexpr int Score = 1'000'000'000;
    static constexpr int Progress = 1'000'000'000;
    static constexpr int ExperienceGain = 10'000'000;
    // Account, hero, unit and equipment levels. The experience a level takes, 50 x 1.2^(level + 1),
    // stays within a 32-bit integer up to level 95.
    static constexpr int Level = 90;
    // Hero, unit and equipment tiers: heroes tier up to 5, merges lift tier 4 items to 5.
    static constexpr int Tier = 5;
    static constexpr int HeroTier = 5;
    static constexpr int Pieces = 1'000'000;
    // Party places 0 to 2, -1 when the record is in no party of that stage kind.
    static constexpr int PartyPlace = 2;
    // Normal units and equipment pieces one account may hold, of all kinds together.
    static constexpr int Items = 2000;
    static constexpr int DungeonUses = 1000;
    static constexpr int Tutorials = 50;
    static constexpr int NickNameCharacters = 20;
    static constexpr int LoginTypeCharacters = 32;
    static constexpr int CredentialBytes = 4096;
};

} // namespace gameserver
