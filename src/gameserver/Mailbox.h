#pragma once

#include "gameserver/EndpointContext.h"

#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <string_view>

namespace gameserver {

// The letters the server holds for an account. Each carries one reward as "type,kind,count"; the
// client grants it, and taking or deleting the letter removes it, once.
class Mailbox {
public:
    Mailbox() = delete;

    // One letter as it is sent: its reward written "type,kind,count".
    struct Letter {
        std::string subject;
        std::string contents;
        std::string reward;
    };

    static void Send(EndpointContext& context, std::string_view subject, std::string_view contents,
                     std::string_view reward);
    // {"mailList": [{"mailId", "subject", "contents", "reward", "sendDate"}, ...]}, oldest first.
    static nlohmann::json List(EndpointContext& context);
    // Removes the letter of the body's "mailId"; refuses one the account does not hold (taken before).
    static nlohmann::json Complete(EndpointContext& context);
    // Empties the account's mailbox and sends it these letters, in order.
    static void Replace(EndpointContext& context, std::span<const Letter> letters);
};

} // namespace gameserver
