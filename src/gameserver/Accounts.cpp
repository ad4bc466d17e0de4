/*
 * Keeps the rows of the accounts table and the hashed login tokens that lead to them. Create puts
 * the new id in context.account, and the column helpers take their row from there, so a login must
 * have set it before they run. Read builds the SELECT that Reply and Next rest on, and a row it
 * cannot find ends in a Refusal. Column names are joined into the SQL text, while values are
 * bound.
 */
#include "gameserver/Accounts.h"

#include "common/GameDefine.h"
#include "engine/core/Random.h"
#include "gameserver/Items.h"
#include "gameserver/LoginToken.h"
#include "gameserver/Mailbox.h"
#include "gameserver/Refusal.h"
#include "gameserver/StartingBalances.h"

#include <array>

namespace gameserver {

namespace {

// The suffix follows every name and the separator goes between names: a and b with ", " and " = ?"
// give "a = ?, b = ?".
std::string ColumnList(std::span<const AccountColumn> columns, std::string_view separator, std::string_view suffix) {
    std::string list;
    for (const AccountColumn& column : columns) {
        if (!list.empty()) list += separator;
        list += column.column;
        list += suffix;
    }
    return list;
}

} // namespace

// The counter is raised before it is read, so the id is the new value: a counter at 41 gives
// account 42.
std::int64_t Accounts::Create(EndpointContext& context, std::string_view loginType) {
    context.db.Prepare("UPDATE counters SET value = value + 1 WHERE name = 'account'").Run();
    SqlStatement& counter = context.db.Prepare("SELECT value FROM counters WHERE name = 'account'");
    if (!counter.Next()) throw std::runtime_error("the account counter is missing");
    const std::int64_t account = counter.Long(0);

    const StartingBalances& start = NewAccount;
    const std::int64_t now = context.now.Ticks();
    // Arguments follow the question marks, not the columns: nick_name and quick_offer start null,
    // level_exp and campaign_stage at 0 and both sequences at 1, all without an argument.
    context.db
        .Prepare("INSERT INTO accounts (account_id, user_id, login_type, nick_name, created_at, last_login_at, "
                 "user_level, level_exp, now_energy, energy_used_at, gold, vel, n_scroll, h_scroll, ticket0, ticket1, "
                 "ticket2, ticket3, clear_ticket, campaign_stage, offline_since, quick_offer, next_item_row, "
                 "next_mail_id) VALUES (?, ?, ?, NULL, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, NULL, 1, 1)")
        .Run(account, engine::Random::NewGuid(), loginType, now, now, start.userLevel,
             GameDefine::MaxEnergy(start.userLevel), now, start.gold, start.vel, start.normalScrolls, start.heroScrolls,
             start.tickets[0], start.tickets[1], start.tickets[2], start.tickets[3], start.clearTickets, now);
    // The calls below get the context and no id, so the new id must be in it before the first unit
    // or letter.
    context.account = account;
    for (int kind : start.units)
        Items::AddUnit(context, kind, 1, 0);
    for (const StartingBalances::Letter& letter : start.letters)
        Mailbox::Send(context, letter.subject, letter.contents, letter.reward);
    return account;
}

std::string Accounts::IssueToken(EndpointContext& context, std::int64_t account) {
    std::string token = LoginToken::New();
    context.db.Prepare("INSERT INTO login_tokens (token_hash, account_id, created_at) VALUES (?, ?, ?)")
        .Run(LoginToken::Hash(token), account, context.now.Ticks());
    return token;
}

// Hashes the given token as IssueToken did and compares hashes; an unknown token gives nothing
// rather than a Refusal.
std::optional<std::int64_t> Accounts::FindByToken(SqlConnection& db, std::string_view token) {
    SqlStatement& find = db.Prepare("SELECT account_id FROM login_tokens WHERE token_hash = ?");
    if (!find.First(LoginToken::Hash(token))) return std::nullopt;
    return find.Long(0);
}

nlohmann::json Accounts::LoginReply(EndpointContext& context, const std::string& token) {
    SqlStatement& read =
        context.db.Prepare("SELECT user_id, login_type, last_login_at FROM accounts WHERE account_id = ?");
    if (!read.First(context.account)) throw Refusal("the account is gone");
    nlohmann::json loginInfo = {
        {"userID", read.Text(0)},
        {"loginType", read.Text(1)},
        {"lastLoginDate",
         context.services.clock.LocalTimeText(engine::DateTime(read.Long(2), engine::DateTimeKind::Utc))},
    };
    // Written after the reply took the old time, which would otherwise be lost; the first login of
    // an account reports the time of its creation.
    Set(context, "last_login_at", context.now.Ticks());
    return {{"token", token}, {"loginInfo", std::move(loginInfo)}};
}

// Values come back in the order of the span, which must hold at least one column for the SQL to be
// valid; key and max play no part.
std::vector<std::int64_t> Accounts::Read(EndpointContext& context, std::span<const AccountColumn> columns) {
    SqlStatement& read =
        context.db.Prepare("SELECT " + ColumnList(columns, ", ", "") + " FROM accounts WHERE account_id = ?");
    if (!read.First(context.account)) throw Refusal("the account is gone");
    std::vector<std::int64_t> values;
    for (std::size_t i = 0; i < columns.size(); ++i)
        values.push_back(read.Long(static_cast<int>(i)));
    return values;
}

// With two columns the values take parameters 1 and 2 and the account 3. Run comes last, so a
// value that throws leaves the row as it was.
void Accounts::WriteFromBody(EndpointContext& context, std::span<const AccountColumn> columns) {
    SqlStatement& write =
        context.db.Prepare("UPDATE accounts SET " + ColumnList(columns, ", ", " = ?") + " WHERE account_id = ?");
    int index = 0;
    for (const AccountColumn& column : columns)
        write.Bind(++index, context.body.Int(column.key, 0, column.max));
    write.Bind(++index, context.account);
    write.Run();
}

nlohmann::json Accounts::Reply(EndpointContext& context, std::span<const AccountColumn> columns) {
    const std::vector<std::int64_t> values = Read(context, columns);
    nlohmann::json reply = nlohmann::json::object();
    for (std::size_t i = 0; i < columns.size(); ++i)
        reply[std::string(columns[i].key)] = values[i];
    return reply;
}

std::optional<std::string> Accounts::Text(EndpointContext& context, std::string_view column) {
    SqlStatement& read = context.db.Prepare("SELECT " + std::string(column) + " FROM accounts WHERE account_id = ?");
    if (!read.First(context.account)) throw Refusal("the account is gone");
    if (read.IsNull(0)) return std::nullopt;
    return read.Text(0);
}

void Accounts::Set(EndpointContext& context, std::string_view column, std::int64_t value) {
    context.db.Prepare("UPDATE accounts SET " + std::string(column) + " = ? WHERE account_id = ?")
        .Run(value, context.account);
}

// Returns the stored value and leaves one more: a new account gets 1, then 2. Read and Set are
// separate statements, so numbers stay distinct only while no other writer comes between them.
std::int64_t Accounts::Next(EndpointContext& context, std::string_view column) {
    const std::int64_t value = Read(context, std::array{AccountColumn{column, column, 0}})[0];
    Set(context, column, value + 1);
    return value;
}

} // namespace gameserver
