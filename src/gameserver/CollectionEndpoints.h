#pragma once

#include "gameserver/EndpointContext.h"

namespace gameserver {

// Heroes, normal units and equipment: the lists, the records the client pushes, merges and the
// newest row of a kind.
class CollectionEndpoints {
public:
    CollectionEndpoints() = delete;

    static constexpr int PartySlots = 10;

    static nlohmann::json Heroes(EndpointContext& context);
    static nlohmann::json SetHero(EndpointContext& context);
    static nlohmann::json Units(EndpointContext& context);
    static nlohmann::json SetUnit(EndpointContext& context);
    static nlohmann::json Equipment(EndpointContext& context);
    static nlohmann::json SetEquipment(EndpointContext& context);
    static nlohmann::json MergeUnits(EndpointContext& context);
    static nlohmann::json MergeEquipment(EndpointContext& context);
    static nlohmann::json UnitMaxIndex(EndpointContext& context);
    static nlohmann::json EquipmentMaxIndex(EndpointContext& context);
};

} // namespace gameserver
