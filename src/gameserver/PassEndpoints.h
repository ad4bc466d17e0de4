#pragma once

#include "gameserver/EndpointContext.h"

namespace gameserver {

// The season calendar and the three passes of a season: the battle pass (one free and two paid
// tracks), the level pass and the chapter pass (five and four tabs, each with a free and two paid
// tracks of its own in the bodies). A pass is bought per season and stays bought; a track's claimed
// tiers only grow, never past the pass table, and a paid track claims nothing before it is bought.
// The game counts each track of the level and chapter passes once over all their tabs, in the tab-0
// values, and a paid track owned on any tab claims over the whole table: so a paid track of those
// passes may claim once it is bought on any tab.
class PassEndpoints {
public:
    PassEndpoints() = delete;

    static nlohmann::json EventData(EndpointContext& context);
    static nlohmann::json BattlePass(EndpointContext& context);
    static nlohmann::json BuyBattlePass(EndpointContext& context);
    static nlohmann::json BattlePassInfo(EndpointContext& context);
    static nlohmann::json SetBattlePassInfo(EndpointContext& context);
    static nlohmann::json GrowPass(EndpointContext& context);
    static nlohmann::json BuyGrowPass(EndpointContext& context);
    static nlohmann::json GrowPassInfo(EndpointContext& context);
    static nlohmann::json SetGrowPassInfo(EndpointContext& context);
    static nlohmann::json ChapterPass(EndpointContext& context);
    static nlohmann::json BuyChapterPass(EndpointContext& context);
    static nlohmann::json ChapterPassInfo(EndpointContext& context);
    static nlohmann::json SetChapterPassInfo(EndpointContext& context);

    // The body's season number: any season up to the current one for a read, only the current one
    // for a change.
    static int Season(EndpointContext& context, std::string_view key, bool change);
};

} // namespace gameserver
