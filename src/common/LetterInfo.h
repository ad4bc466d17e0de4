#pragma once

#include "common/RewardInfo.h"

#include <string>

// One letter of the mailbox; its reward is written as three comma-separated integers (type, kind,
// count).
class LetterInfo {
public:
    int mailId = 0;
    std::string titleInfo;
    std::string contentInfo;
    std::string rewardValue;
    std::string sendDate;
    RewardInfo rewardInfo;

    // Stores the letter and reads its reward. False, with an error in the log, when the reward text
    // does not start with three integers; the reward then stays empty.
    bool SetLetter(int id, std::string title, std::string content, std::string reward, std::string date);
};
