#pragma once

#include "gameserver/EndpointContext.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

// A value of the account row that an endpoint reads or writes under a reply or body key. The
// column names are the schema's own, never taken from a request.
struct AccountColumn {
    std::string_view key;
    std::string_view column;
    int max;
};

// The account rows: creation with the starting balances, login tokens and the plain columns.
class Accounts {
public:
    Accounts() = delete;

    static constexpr std::string_view GuestLogin = "guest";

    // A new account of the login kind, holding the starting balances; returns its id.
    static std::int64_t Create(EndpointContext& context, std::string_view loginType);
    // A new login token for the account; only its hash is stored.
    static std::string IssueToken(EndpointContext& context, std::int64_t account);
    // The account a login token belongs to.
    static std::optional<std::int64_t> FindByToken(SqlConnection& db, std::string_view token);
    // The reply of every login: the token and the account's id, login kind and previous login time;
    // the login time becomes now.
    static nlohmann::json LoginReply(EndpointContext& context, const std::string& token);

    // The columns of the logged-in account, in order.
    static std::vector<std::int64_t> Read(EndpointContext& context, std::span<const AccountColumn> columns);
    // The body's value of each column's key, each from 0 to its maximum, stored together.
    static void WriteFromBody(EndpointContext& context, std::span<const AccountColumn> columns);
    // The columns as reply keys.
    static nlohmann::json Reply(EndpointContext& context, std::span<const AccountColumn> columns);
    // A text column, none when null.
    static std::optional<std::string> Text(EndpointContext& context, std::string_view column);
    // One column of the logged-in account set to a value.
    static void Set(EndpointContext& context, std::string_view column, std::int64_t value);
    // The next number of a per-account sequence column ("next_item_row", "next_mail_id").
    static std::int64_t Next(EndpointContext& context, std::string_view column);
};

} // namespace gameserver
