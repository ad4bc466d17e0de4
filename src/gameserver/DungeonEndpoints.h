#pragma once

#include "gameserver/EndpointContext.h"

namespace gameserver {

// Campaign progress, the season, weekly and endless dungeon records with their rankings and bonus
// heroes, and the progress of the side and destiny stories.
//
// A dungeon record belongs to one season (season dungeon) or one week (weekly dungeon, endless
// mode); only the current one takes changes. The endless record keeps the best score, the others
// the total the client pushes; claimed reward rows only grow, and pass rows need the pass.
class DungeonEndpoints {
public:
    DungeonEndpoints() = delete;

    static constexpr int TopRows = 3;
    static constexpr int RangeRows = 11;
    static constexpr int BonusHeroes = 3;

    static nlohmann::json MainStage(EndpointContext& context);
    static nlohmann::json ClearMainStage(EndpointContext& context);
    static nlohmann::json Endless(EndpointContext& context);
    static nlohmann::json SetEndless(EndpointContext& context);
    static nlohmann::json Weekly(EndpointContext& context);
    static nlohmann::json SetWeekly(EndpointContext& context);
    static nlohmann::json Season(EndpointContext& context);
    static nlohmann::json SetSeason(EndpointContext& context);
    static nlohmann::json IPDungeons(EndpointContext& context);
    static nlohmann::json SetIPDungeon(EndpointContext& context);
    static nlohmann::json DestinyDungeons(EndpointContext& context);
    static nlohmann::json SetDestinyDungeon(EndpointContext& context);
    static nlohmann::json EndlessRank(EndpointContext& context);
    static nlohmann::json SeasonRank(EndpointContext& context);
    static nlohmann::json WeeklyRank(EndpointContext& context);
    static nlohmann::json SeasonBonus(EndpointContext& context);
    static nlohmann::json WeeklyBonus(EndpointContext& context);
};

} // namespace gameserver
