#pragma once

#include "gameserver/EndpointContext.h"

namespace gameserver {

// Draws, mail, offline rewards and packages.
//
// Offline time runs from the last claim (or the account's creation) and is counted up to 16 hours,
// one collected item per full hour up to 8; the items of a stretch of offline time are fixed when
// it starts, so every look at them shows the same. The quick reward is an offer of three items
// that stays the same until it is taken; every take is answered. A package counts as bought for its period: the
// beginner packages for good, the daily ones for the day, the weekly ones for the week.
class ShopEndpoints {
public:
    ShopEndpoints() = delete;

    static constexpr int OfflineMinutesLimit = 16 * 60;
    static constexpr int QuickItems = 3;
    static constexpr int Packages = 6;
    static constexpr int PackageKinds = 3;

    static nlohmann::json DrawItem(EndpointContext& context);
    static nlohmann::json Mail(EndpointContext& context);
    static nlohmann::json CompleteMail(EndpointContext& context);
    static nlohmann::json OfflineReward(EndpointContext& context);
    static nlohmann::json TakeOfflineReward(EndpointContext& context);
    static nlohmann::json QuickReward(EndpointContext& context);
    static nlohmann::json TakeQuickReward(EndpointContext& context);
    static nlohmann::json PackageStates(EndpointContext& context);
    static nlohmann::json SetPackageStates(EndpointContext& context);
};

} // namespace gameserver
