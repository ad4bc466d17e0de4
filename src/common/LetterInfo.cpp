/*
 * Fills a letter from its texts and parses the reward out of one of them, logging a text that does
 * not parse.
 */
#include "common/LetterInfo.h"

#include "engine/core/Debug.h"

bool LetterInfo::SetLetter(int id, std::string title, std::string content, std::string reward, std::string date) {
    mailId = id;
    titleInfo = std::move(title);
    contentInfo = std::move(content);
    rewardValue = std::move(reward);
    sendDate = std::move(date);
    // Drops the reward of an earlier SetLetter call before the new text is parsed.
    rewardInfo = RewardInfo();

    if (!RewardInfo::TryParse(rewardValue, rewardInfo)) {
        engine::Debug::LogError("Mail " + std::to_string(mailId) + ": reward \"" + rewardValue +
                                "\" is not three comma-separated integers; the letter carries no reward");
        return false;
    }
    return true;
}
