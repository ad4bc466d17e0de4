#pragma once

#include "gameserver/EndpointContext.h"

namespace gameserver {

// Server time, status and version; the guest, token and federation logins and the login-kind
// change; nickname, account deletion, account information and experience.
class AccountEndpoints {
public:
    AccountEndpoints() = delete;

    static nlohmann::json ServerTime(EndpointContext& context);
    static nlohmann::json ServerStatus(EndpointContext& context);
    static nlohmann::json GameVersion(EndpointContext& context);
    static nlohmann::json TokenLogin(EndpointContext& context);
    static nlohmann::json GuestLogin(EndpointContext& context);
    static nlohmann::json FederationLogin(EndpointContext& context);
    static nlohmann::json ChangeLoginType(EndpointContext& context);
    static nlohmann::json SetNickName(EndpointContext& context);
    static nlohmann::json AccountDeletion(EndpointContext& context);
    static nlohmann::json UserInformation(EndpointContext& context);
    static nlohmann::json AddExperience(EndpointContext& context);
};

} // namespace gameserver
