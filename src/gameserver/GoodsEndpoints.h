#pragma once

#include "gameserver/EndpointContext.h"

namespace gameserver {

// Energy, gold and gems, scrolls and draw tickets, clear tickets and the daily dungeon entries.
// The client pushes new totals; the server keeps any total inside its range.
class GoodsEndpoints {
public:
    GoodsEndpoints() = delete;

    static constexpr int Dungeons = 5;

    static nlohmann::json Energy(EndpointContext& context);
    static nlohmann::json UseEnergy(EndpointContext& context);
    static nlohmann::json Moneys(EndpointContext& context);
    static nlohmann::json UseMoneys(EndpointContext& context);
    static nlohmann::json ExpAndTickets(EndpointContext& context);
    static nlohmann::json UseExpAndTickets(EndpointContext& context);
    static nlohmann::json ClearTickets(EndpointContext& context);
    static nlohmann::json UseClearTickets(EndpointContext& context);
    static nlohmann::json DungeonTickets(EndpointContext& context);
    static nlohmann::json UseDungeonTickets(EndpointContext& context);
};

} // namespace gameserver
