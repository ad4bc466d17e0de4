#pragma once

#include "gameserver/EndpointContext.h"

namespace gameserver {

// The shipped tables' text, tutorial flags, daily quests and achievements. A daily quest belongs
// to its day and starts anew the next day; its state only moves on (open, cleared, claimed) and
// reaches "cleared" only at its target. An achievement climbs one step per claim, each step only
// once its target is reached.
class ProgressEndpoints {
public:
    ProgressEndpoints() = delete;

    static constexpr int DailyQuests = 10;
    static constexpr int AchievementCount = 14;
    static constexpr int AchievementSteps = 20;

    static nlohmann::json XmlData(EndpointContext& context);
    static nlohmann::json WriteTutorial(EndpointContext& context);
    static nlohmann::json ReadTutorials(EndpointContext& context);
    static nlohmann::json SetDailyQuest(EndpointContext& context);
    static nlohmann::json DailyQuest(EndpointContext& context);
    static nlohmann::json SetAchievement(EndpointContext& context);
    static nlohmann::json Achievement(EndpointContext& context);
};

} // namespace gameserver
