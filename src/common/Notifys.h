/*
 * Numbers the lobby badges from 0 without gaps, so each value can index an array and End equals
 * their count.
 */
#pragma once

#include <cstdint>

// The lobby badges; indexes GameStatic::notifys.
enum class Notifys : std::int32_t {
    AllMenu = 0,
    Store = 1,
    Hero = 2,
    Main = 3,
    Inventory = 4,
    Dungeon = 5,
    BattlePass = 6,
    Quest1 = 7,
    Quest2 = 8,
    Letter = 9,
    Offline = 10,
    LevelPass = 11,
    StagePass = 12,
    Event1 = 13,
    Event2 = 14,
    Package = 15,
    Collection = 16,
    Option = 17,
    End = 18,
};
