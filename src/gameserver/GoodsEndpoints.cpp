/*
 * Reads and stores an account's consumable goods: energy, money, scrolls, tickets and the daily
 * dungeon entries. Most handlers pass a column list to Accounts, and each writing handler ends by
 * calling its reading partner, so the reply shows what the request's own transaction now holds.
 * Energy and dungeon entries have code of their own, because one depends on the user level and the
 * other on the day.
 */
#include "gameserver/GoodsEndpoints.h"

#include "common/GameDefine.h"
#include "gameserver/Accounts.h"
#include "gameserver/Limits.h"

#include <array>

namespace gameserver {

namespace {

// Each row gives the client's key, the column of the accounts table and the upper limit.
constexpr AccountColumn MoneyColumns[] = {{"gold", "gold", Limits::Balance}, {"vel", "vel", Limits::Balance}};
constexpr AccountColumn ScrollColumns[] = {
    {"nScroll", "n_scroll", Limits::Balance}, {"hScroll", "h_scroll", Limits::Balance},
    {"gTicket0", "ticket0", Limits::Balance}, {"gTicket1", "ticket1", Limits::Balance},
    {"gTicket2", "ticket2", Limits::Balance}, {"gTicket3", "ticket3", Limits::Balance},
};
constexpr AccountColumn ClearColumns[] = {{"cTicket", "clear_ticket", Limits::Balance}};
// Energy picks these values by position, so the order matters. The last row reads the user level,
// from which the maximum is computed.
constexpr AccountColumn EnergyColumns[] = {
    {"nowEnergy", "now_energy", Limits::Energy}, {"usageTime", "energy_used_at", 0}, {"maxEnergy", "user_level", 0}};

std::string TicketKey(int dungeon) {
    return "dungeonTicket" + std::to_string(dungeon);
}

} // namespace

nlohmann::json GoodsEndpoints::Energy(EndpointContext& context) {
    const std::vector<std::int64_t> values = Accounts::Read(context, EnergyColumns);
    return {
        {"nowEnergy", values[0]},
        {"usageTime", context.services.clock.LocalTimeText(engine::DateTime(values[1], engine::DateTimeKind::Utc))},
        {"maxEnergy", GameDefine::MaxEnergy(static_cast<int>(values[2]))},
    };
}

// The body carries the energy that remains, not the amount spent: it is stored as it is. The time
// of use is set to the request's instant on every call.
nlohmann::json GoodsEndpoints::UseEnergy(EndpointContext& context) {
    const int energy = context.body.Int("rEnergy", 0, Limits::Energy);
    context.db.Prepare("UPDATE accounts SET now_energy = ?, energy_used_at = ? WHERE account_id = ?")
        .Run(energy, context.now.Ticks(), context.account);
    return Energy(context);
}

nlohmann::json GoodsEndpoints::Moneys(EndpointContext& context) {
    return Accounts::Reply(context, MoneyColumns);
}

nlohmann::json GoodsEndpoints::UseMoneys(EndpointContext& context) {
    Accounts::WriteFromBody(context, MoneyColumns);
    return Moneys(context);
}

nlohmann::json GoodsEndpoints::ExpAndTickets(EndpointContext& context) {
    return Accounts::Reply(context, ScrollColumns);
}

nlohmann::json GoodsEndpoints::UseExpAndTickets(EndpointContext& context) {
    Accounts::WriteFromBody(context, ScrollColumns);
    return ExpAndTickets(context);
}

nlohmann::json GoodsEndpoints::ClearTickets(EndpointContext& context) {
    return Accounts::Reply(context, ClearColumns);
}

nlohmann::json GoodsEndpoints::UseClearTickets(EndpointContext& context) {
    Accounts::WriteFromBody(context, ClearColumns);
    return ClearTickets(context);
}

nlohmann::json GoodsEndpoints::DungeonTickets(EndpointContext& context) {
    // Every dungeon gets an entry first, so one without a row for today still appears, with count
    // 0 and an empty time.
    nlohmann::json reply = nlohmann::json::object();
    for (int dungeon = 0; dungeon < Dungeons; ++dungeon)
        reply[TicketKey(dungeon)] = {{"useCount", 0}, {"useTime", ""}};
    // Entries count for the day they were made; another day's entries read as none.
    SqlStatement& read = context.db.Prepare(
        "SELECT dungeon, use_count FROM dungeon_tickets WHERE account_id = ? AND use_day = ? AND dungeon < ?");
    read.BindAll(context.account, context.today, Dungeons);
    while (read.Next())
        reply[TicketKey(read.Int(0))] = {{"useCount", read.Int(1)}, {"useTime", ServerClock::DayText(context.today)}};
    return reply;
}

nlohmann::json GoodsEndpoints::UseDungeonTickets(EndpointContext& context) {
    std::array<bool, Dungeons> used{};
    // All flags are read before the first write.
    for (int dungeon = 0; dungeon < Dungeons; ++dungeon)
        used[static_cast<std::size_t>(dungeon)] = context.body.Bool(TicketKey(dungeon));
    const nlohmann::json today = DungeonTickets(context);
    for (int dungeon = 0; dungeon < Dungeons; ++dungeon) {
        if (!used[static_cast<std::size_t>(dungeon)]) continue;
        // With 2 entries today the new count is 3. A row from yesterday reads as 0, so the count
        // starts again at 1. A count equal to the limit still passes.
        const int count = today[TicketKey(dungeon)]["useCount"].get<int>() + 1;
        if (count > Limits::DungeonUses) context.body.Refuse(TicketKey(dungeon), "enters once too often today");
        // There is one row per account and dungeon, so the first entry of a new day overwrites the
        // old count and day.
        context.db
            .Prepare("INSERT INTO dungeon_tickets (account_id, dungeon, use_count, use_day) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (account_id, dungeon) DO UPDATE SET use_count = excluded.use_count, "
                     "use_day = excluded.use_day")
            .Run(context.account, dungeon, count, context.today);
    }
    // Queried again, since `today` was taken before the writes.
    return DungeonTickets(context);
}

} // namespace gameserver
