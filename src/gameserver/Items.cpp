/*
 * Stores, lists and merges an account's units and equipment with one set of SQL builders, driven
 * by a Table that names the database table and its extra columns. Both tables draw row numbers
 * from the same account sequence and count towards one item limit. Write checks a pushed record in
 * full before it updates a row or inserts one, and Merge looks each item up before changing it.
 * Input is turned down through Refuse, and the code after such a call relies on it not returning.
 */
#include "gameserver/Items.h"

#include "gameserver/Accounts.h"
#include "gameserver/Limits.h"
#include "gameserver/Refusal.h"

#include <array>
#include <limits>
#include <optional>
#include <set>
#include <string>

namespace gameserver {

namespace {

// Each entry gives the JSON key, the database column and the accepted range. The order here fixes
// the order of the SQL columns, the bound parameters and the values vectors, so these must stay in
// step.
constexpr ItemColumn UnitColumns[] = {
    {"slot0", "slot0", -1, Limits::PartyPlace}, {"slot1", "slot1", -1, Limits::PartyPlace},
    {"slot2", "slot2", -1, Limits::PartyPlace}, {"slot3", "slot3", -1, Limits::PartyPlace},
    {"slot4", "slot4", -1, Limits::PartyPlace}, {"slot5", "slot5", -1, Limits::PartyPlace},
    {"slot6", "slot6", -1, Limits::PartyPlace}, {"slot7", "slot7", -1, Limits::PartyPlace},
    {"slot8", "slot8", -1, Limits::PartyPlace}, {"slot9", "slot9", -1, Limits::PartyPlace},
};
// -1 when no hero wears the piece.
constexpr ItemColumn EquipmentColumns[] = {{"heroN", "worn_by", -1, 11}};

constexpr std::int32_t MaxRowNumber = std::numeric_limits<std::int32_t>::max();

// Every name gets a leading comma, so the list can follow the fixed columns directly. For
// equipment an empty suffix gives ", worn_by" and " = ?" gives ", worn_by = ?". Names are spliced
// into the SQL because a parameter cannot stand for an identifier.
std::string Columns(const Items::Table& table, std::string_view suffix) {
    std::string list;
    for (const ItemColumn& column : table.columns) {
        list += ", ";
        list += column.column;
        list += suffix;
    }
    return list;
}

std::string Placeholders(const Items::Table& table) {
    std::string list;
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        list += ", ?";
    return list;
}

struct StoredItem {
    int kind;
    int tier;
};

// Looks only among the account's own rows, so another account's row number comes back as nullopt
// just like one that does not exist.
std::optional<StoredItem> Find(EndpointContext& context, const Items::Table& table, std::int64_t row) {
    SqlStatement& find = context.db.Prepare("SELECT kind, tier FROM " + std::string(table.name) +
                                            " WHERE account_id = ? AND item_row = ?");
    if (!find.First(context.account, row)) return std::nullopt;
    return StoredItem{find.Int(0), find.Int(1)};
}

} // namespace

const Items::Table Items::Units{"units", UnitColumns};
const Items::Table Items::Equipment{"equipment", EquipmentColumns};

int Items::Kind(const RequestBody& body, std::string_view key, std::string_view text) {
    int kind = -1;
    // At most two digits reach stoi, so it can neither throw nor overflow. "7" and "07" both give
    // 7; "15" is parsed but refused by the range, and "007", "-1" and an empty text stay at -1 and
    // are refused too.
    if (!text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string_view::npos)
        kind = std::stoi(std::string(text));
    if (kind < 0 || kind >= Kinds) body.Refuse(key, Refusal::Quote(text) + " is not a kind 0 to 14");
    return kind;
}

void Items::AddUnit(EndpointContext& context, int kind, int level, int tier) {
    const std::vector<std::int32_t> noParty(std::size(UnitColumns), -1);
    Insert(context, Units, kind, level, tier, noParty);
}

// The account is bound twice, once for each subquery. Counts always yield a row, so an account
// without items gives 0.
int Items::CountAll(EndpointContext& context) {
    SqlStatement& count = context.db.Prepare("SELECT (SELECT COUNT(*) FROM units WHERE account_id = ?) + (SELECT "
                                             "COUNT(*) FROM equipment WHERE account_id = ?)");
    count.First(context.account, context.account);
    return count.Int(0);
}

// The values must match the table's columns in number and order.
std::int64_t Items::Insert(EndpointContext& context, const Table& table, int kind, int level, int tier,
                           std::span<const std::int32_t> values) {
    // Checked before a row number is drawn: an account with 1999 items gets its 2000th, and the
    // next is refused.
    if (CountAll(context) >= Limits::Items)
        throw Refusal("the account holds " + std::to_string(Limits::Items) + " items already");
    const std::int64_t row = Accounts::Next(context, "next_item_row");
    SqlStatement& insert =
        context.db.Prepare("INSERT INTO " + std::string(table.name) + " (account_id, item_row, kind, item_level, tier" +
                           Columns(table, "") + ") VALUES (?, ?, ?, ?, ?" + Placeholders(table) + ")");
    insert.BindAll(context.account, row, kind, level, tier);
    // Parameters count from 1 and the five fixed ones come first, so the extra values start at 6;
    // for a unit they run from 6 to 15.
    int index = 5;
    for (std::int32_t value : values)
        insert.Bind(++index, value);
    insert.Run();
    return row;
}

nlohmann::json Items::List(EndpointContext& context, const Table& table) {
    // Each kind gets its array up front, so a kind without items appears as an empty list rather
    // than a missing key.
    nlohmann::json reply = nlohmann::json::object();
    for (int kind = 0; kind < Kinds; ++kind)
        reply[std::to_string(kind)] = nlohmann::json::array();
    SqlStatement& list = context.db.Prepare("SELECT item_row, kind, item_level, tier" + Columns(table, "") + " FROM " +
                                            std::string(table.name) + " WHERE account_id = ? ORDER BY kind, item_row");
    list.BindAll(context.account);
    while (list.Next()) {
        nlohmann::json item = {{"index", list.Long(0)}, {"lv", list.Int(2)}, {"rank", list.Int(3)}};
        // The four fixed columns take result positions 0 to 3, so the table's own columns start at
        // 4.
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            item[std::string(table.columns[i].key)] = list.Int(4 + static_cast<int>(i));
        reply[std::to_string(list.Int(1))].push_back(std::move(item));
    }
    return reply;
}

nlohmann::json Items::Write(EndpointContext& context, const Table& table) {
    const std::vector<std::string> keys = context.body.Keys();
    if (keys.size() != 1) context.body.Refuse("", "holds " + std::to_string(keys.size()) + " records, expected one");
    const int kind = Kind(context.body, "", keys[0]);
    const RequestBody record = context.body.Object(keys[0]);
    const int level = record.Int("lv", 1, Limits::Level);
    const int tier = record.Int("rank", 0, Limits::Tier);
    // Read for new and existing items alike, so each extra column is range-checked before anything
    // is written.
    std::vector<std::int32_t> values;
    for (const ItemColumn& column : table.columns)
        values.push_back(record.Int(column.key, column.min, column.max));

    std::int64_t row = 0;
    if (record.Has("index")) {
        row = record.Int("index", 1, MaxRowNumber);
        const std::optional<StoredItem> stored = Find(context, table, row);
        // The kind is part of the check because the update leaves it unchanged: pushing row 12
        // under kind 3 is refused when it is stored as kind 4.
        if (!stored || stored->kind != kind) record.Refuse("index", "names no " + std::to_string(kind) + " item held");
        SqlStatement& update =
            context.db.Prepare("UPDATE " + std::string(table.name) + " SET item_level = ?, tier = ?" +
                               Columns(table, " = ?") + " WHERE account_id = ? AND item_row = ?");
        update.BindAll(level, tier);
        // Level and tier are parameters 1 and 2, and the extra values follow. A unit's ten places
        // take 3 to 12, leaving 13 for the account and 14 for the row; for equipment those two are
        // 4 and 5.
        int index = 2;
        for (std::int32_t value : values)
            update.Bind(++index, value);
        update.Bind(index + 1, context.account).Bind(index + 2, row);
        update.Run();
    } else {
        row = Insert(context, table, kind, level, tier, values);
    }
    // Built from the checked values rather than read back; for a new item this is how the client
    // learns its row number.
    nlohmann::json stored = {{"index", row}, {"lv", level}, {"rank", tier}};
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        stored[std::string(table.columns[i].key)] = values[i];
    return {{std::to_string(kind), std::move(stored)}};
}

// Triples are applied one after another, so a refusal in the third comes after the first two were
// written; this method does not undo them itself.
void Items::Merge(EndpointContext& context, const Table& table) {
    static constexpr std::array<std::string_view, 3> RowKeys{"indexA", "indexB", "indexC"};
    const RequestBody merges = context.body.Object("Synthesis");
    // Spans the whole request, across triples and kinds, so one item cannot pay for two merges or
    // fill two places in the same triple.
    std::set<std::int64_t> used;
    for (const std::string& key : merges.Keys()) {
        const int kind = Kind(merges, key, key);
        const RequestBody triples = merges.Array(key);
        for (std::size_t t = 0; t < triples.Size(); ++t) {
            const RequestBody triple = triples.At(t);
            if (!triple.IsObject()) triple.Refuse("", "is not an object");
            std::array<std::int64_t, 3> rows{};
            std::optional<int> tier;
            for (std::size_t i = 0; i < RowKeys.size(); ++i) {
                rows[i] = triple.Int(RowKeys[i], 1, MaxRowNumber);
                if (!used.insert(rows[i]).second) triple.Refuse(RowKeys[i], "names an item merged twice");
                const std::optional<StoredItem> stored = Find(context, table, rows[i]);
                if (!stored || stored->kind != kind)
                    triple.Refuse(RowKeys[i], "names no " + std::to_string(kind) + " item held");
                // The first item sets the tier and the other two must equal it.
                if (tier && *tier != stored->tier) triple.Refuse(RowKeys[i], "is of another tier");
                tier = stored->tier;
            }
            // Tier 4 items still merge into tier 5; tier 5 items are refused, which keeps the
            // stored tier within Limits::Tier.
            if (*tier >= Limits::Tier) triple.Refuse("", "merges items of the top tier");
            context.db
                .Prepare("UPDATE " + std::string(table.name) +
                         " SET tier = tier + 1 WHERE account_id = ? AND item_row = ?")
                .Run(context.account, rows[0]);
            // One statement serves both deletions and is reset between the runs. Merging rows 10,
            // 11 and 12 at tier 2 leaves row 10 at tier 3, with its other columns untouched.
            SqlStatement& remove =
                context.db.Prepare("DELETE FROM " + std::string(table.name) + " WHERE account_id = ? AND item_row = ?");
            remove.Run(context.account, rows[1]);
            remove.Reset();
            remove.Run(context.account, rows[2]);
        }
    }
}

std::int64_t Items::MaxRow(EndpointContext& context, const Table& table, int kind) {
    SqlStatement& max = context.db.Prepare("SELECT MAX(item_row) FROM " + std::string(table.name) +
                                           " WHERE account_id = ? AND kind = ?");
    // MAX over no rows still returns one row holding NULL, so the null check is what detects an
    // account without that kind.
    if (!max.First(context.account, kind) || max.IsNull(0)) return -1;
    return max.Long(0);
}

} // namespace gameserver
