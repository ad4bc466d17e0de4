#include "common/LetterInfo.h"

#include "engine/core/Culture.h"
#include "engine/core/Debug.h"

#include <array>
#include <string_view>

bool LetterInfo::SetLetter(int id, std::string title, std::string content, std::string reward, std::string date) {
    mailId = id;
    titleInfo = std::move(title);
    contentInfo = std::move(content);
    rewardValue = std::move(reward);
    sendDate = std::move(date);
    rewardInfo = RewardInfo();

    // Fields beyond the third are ignored.
    std::array<int, 3> fields{};
    std::string_view rest = rewardValue;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t comma = rest.find(',');
        const std::string_view field = rest.substr(0, comma);
        if ((comma == std::string_view::npos && i + 1 < fields.size()) ||
            !engine::TryParseInt(field, fields[i], engine::Culture::Invariant())) {
            engine::Debug::LogError("Mail " + std::to_string(mailId) + ": reward \"" + rewardValue +
                                    "\" is not three comma-separated integers; the letter carries no reward");
            return false;
        }
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    rewardInfo = RewardInfo(static_cast<RewardType>(fields[0]), fields[1], fields[2]);
    return true;
}
