#pragma once

#include "gameserver/EndpointContext.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gameserver {

// A column of an item table beyond row, kind, level and tier, with the body and reply key it goes
// by and the range it accepts.
struct ItemColumn {
    std::string_view key;
    std::string_view column;
    int min;
    int max;
};

// The owned normal units and equipment pieces. Each item is a row of its table numbered by the
// account's item sequence (the client's "server row"), under its kind 0 to 14. Units carry their
// ten party places, equipment the hero wearing it.
class Items {
public:
    struct Table {
        std::string_view name;
        std::span<const ItemColumn> columns;
    };

    static const Table Units;
    static const Table Equipment;
    static constexpr int Kinds = 15;

    Items() = delete;

    // A new normal unit of the kind, in no party.
    static void AddUnit(EndpointContext& context, int kind, int level, int tier);
    // Every item of the table by kind: {"0": [{"index": row, "lv": ..., "rank": ..., ...}], ..., "14": [...]}.
    static nlohmann::json List(EndpointContext& context, const Table& table);
    // One record pushed by the client: {"<kind>": {"index": row, "lv", "rank", ...}}; without
    // "index" the record is a new item. Returns the record as stored.
    static nlohmann::json Write(EndpointContext& context, const Table& table);
    // Merges: {"Synthesis": {"<kind>": [{"indexA", "indexB", "indexC"}, ...]}}. Each triple is three
    // different items of that kind and one tier below the top; A gains a tier, B and C are gone.
    static void Merge(EndpointContext& context, const Table& table);
    // The highest row of a kind, -1 when the account holds none.
    static std::int64_t MaxRow(EndpointContext& context, const Table& table, int kind);

    // The kind a decimal key names, refused unless it is one of 0 to 14.
    static int Kind(const RequestBody& body, std::string_view key, std::string_view text);

private:
    // Returns the new item's row.
    static std::int64_t Insert(EndpointContext& context, const Table& table, int kind, int level, int tier,
                               std::span<const std::int32_t> values);
    static int CountAll(EndpointContext& context);
};

} // namespace gameserver
