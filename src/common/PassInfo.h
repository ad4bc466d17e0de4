#pragma once

// One pass track: the score gathered and the reward tiers claimed.
class PassInfo {
public:
    int currentPassScore = 0;
    int currentRewardCount = 0;

    void SetAddExp(int exp) { currentPassScore += exp; }
};
