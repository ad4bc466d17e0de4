#pragma once

// The player's progress in one season, week or endless run: best score and reward tiers claimed on
// the free track (rewardCount) and on the pass track (rewardCount2).
struct DungeonData {
    int seasonAndweeklyNumber = 0;
    int score = 0;
    int rewardCount = 0;
    int rewardCount2 = 0;
};
