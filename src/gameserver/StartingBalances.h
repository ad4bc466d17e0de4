#pragma once

#include <array>
#include <string_view>

namespace gameserver {

// What a new account holds when its guest or federation login creates it. The client's fresh
// state holds no gold, gems or energy, so the server sets them here: full energy for the account
// level, the scrolls of the client's own fresh state, the two ticket kinds the lobby's draw
// tutorial spends, and enough gold and gems for the first level-ups and draws. The account owns
// normal units 0, 1 and 2 (seated in no party: the client seats them), and a welcome letter waits
// in the mailbox.
struct StartingBalances {
    struct Letter {
        std::string_view subject;
        std::string_view contents;
        // Reward type, kind and count, as the mailbox reads it.
        std::string_view reward;
    };

    int userLevel;
    int gold;
    int vel;
    int normalScrolls;
    int heroScrolls;
    std::array<int, 4> tickets;
    int clearTickets;
    // Normal unit kinds, one copy each at tier 0 and level 1.
    std::array<int, 3> units;
    std::array<Letter, 1> letters;
};

inline constexpr StartingBalances NewAccount{
    .userLevel = 1,
    .gold = 10000,
    .vel = 500,
    .normalScrolls = 100,
    .heroScrolls = 100,
    .tickets = {0, 10, 10, 0},
    .clearTickets = 0,
    .units = {0, 1, 2},
    .letters = {{{"Welcome", "Welcome to the squad! Here are some gems to start with.", "0,1,100"}}},
};

} // namespace gameserver
