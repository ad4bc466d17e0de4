#pragma once

#include "gameserver/SqlConnection.h"

#include <filesystem>

namespace gameserver {

// The server's tables, in plain SQL that PostgreSQL runs as well: integer, big integer and text
// columns, composite primary keys, foreign keys that cascade an account's deletion, and no
// engine-specific types or automatic keys (ids come from the counters table). Times are UTC
// ticks of 100 ns; flags are 0 or 1.
class Schema {
public:
    static constexpr int Version = 1;

    // Creates every missing table and index; refuses a database of another schema version.
    static void Create(SqlConnection& connection);
    // Builds a new database file at `file` that no one else opens yet, without a journal or syncs:
    // the schema, its first rows and WAL mode. A new server's database is this file as
    // EmptyDatabase holds it.
    static void Build(const std::filesystem::path& file);
};

} // namespace gameserver
