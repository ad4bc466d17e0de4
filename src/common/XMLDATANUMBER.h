#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The catalogue of game tables. A value's name is the file name, the row element and, with "DB"
// appended, the root element of its table.
enum class XMLDATANUMBER : std::int32_t {
    Stage = 0,
    Player = 1,
    Enemy = 2,
    Skille = 3,
    EventInfo = 4,
    AchievementQuest = 5,
    BattlePass = 6,
    ClearReward = 7,
    DailyQuest = 8,
    DailyShop = 9,
    Equipment = 10,
    EventReward = 11,
    Package = 12,
    ShopPrice = 13,
    Tiket = 14,
    DestinyStage = 15,
    IPStage = 16,
    EffectSoundNames = 17,
    LevelPass = 18,
    StagePass = 19,
    Event1Pass = 20,
    Event2Pass = 21,
    PassPrice = 22,
    Trap = 23,
    End = 24,
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(XMLDATANUMBER::End) + 1> XMLDATANUMBERNames{
    "Stage",       "Player",    "Enemy",     "Skille",      "EventInfo",    "AchievementQuest", "BattlePass",
    "ClearReward", "DailyQuest", "DailyShop", "Equipment",   "EventReward",  "Package",          "ShopPrice",
    "Tiket",       "DestinyStage", "IPStage", "EffectSoundNames", "LevelPass", "StagePass",      "Event1Pass",
    "Event2Pass",  "PassPrice", "Trap",      "End",
};

constexpr std::string_view ToString(XMLDATANUMBER kind) {
    return XMLDATANUMBERNames[static_cast<std::size_t>(kind)];
}
