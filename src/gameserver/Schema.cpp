/*
 * Creates the database layout and marks it with a version number. Create can run on a new or an
 * existing database: it adds what is absent, then either writes the first rows or compares the
 * stored version with the one this code knows. Build uses the same path for a fresh file, but on a
 * connection tuned for speed, and switches the file to write-ahead logging once the content is in
 * place.
 */
#include "gameserver/Schema.h"

#include "gameserver/SqlError.h"
#include "gameserver/SqlTransaction.h"

#include <string>

namespace gameserver {

namespace {

// IF NOT EXISTS leaves a table that is already there untouched, columns included, so an edited
// column reaches new databases only; raise Version with it, or an old file still passes the check
// in Create. Tables other than schema_version, counters and accounts hang on an account row and go
// with it, which SQLite does only while foreign_keys is ON for the connection. Token and
// federation keys start with another column, hence their separate account indexes. The key of
// package_purchases omits the period, so a slot has one row with its latest period, while
// dungeon_records keeps a row per period.
constexpr const char* Tables = R"sql(
CREATE TABLE IF NOT EXISTS schema_version (
    version INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS counters (
    name TEXT PRIMARY KEY,
    value BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS accounts (
    account_id BIGINT PRIMARY KEY,
    user_id TEXT NOT NULL UNIQUE,
    login_type TEXT NOT NULL,
    nick_name TEXT UNIQUE,
    created_at BIGINT NOT NULL,
    last_login_at BIGINT NOT NULL,
    user_level INTEGER NOT NULL,
    level_exp INTEGER NOT NULL,
    now_energy INTEGER NOT NULL,
    energy_used_at BIGINT NOT NULL,
    gold INTEGER NOT NULL,
    vel INTEGER NOT NULL,
    n_scroll INTEGER NOT NULL,
    h_scroll INTEGER NOT NULL,
    ticket0 INTEGER NOT NULL,
    ticket1 INTEGER NOT NULL,
    ticket2 INTEGER NOT NULL,
    ticket3 INTEGER NOT NULL,
    clear_ticket INTEGER NOT NULL,
    campaign_stage INTEGER NOT NULL,
    offline_since BIGINT NOT NULL,
    quick_offer BIGINT,
    next_item_row BIGINT NOT NULL,
    next_mail_id INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS login_tokens (
    token_hash TEXT PRIMARY KEY,
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    created_at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS login_tokens_account ON login_tokens (account_id);
CREATE TABLE IF NOT EXISTS federations (
    login_type TEXT NOT NULL,
    credential_hash TEXT NOT NULL,
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    PRIMARY KEY (login_type, credential_hash)
);
CREATE INDEX IF NOT EXISTS federations_account ON federations (account_id);
CREATE TABLE IF NOT EXISTS heroes (
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    hero INTEGER NOT NULL,
    owned INTEGER NOT NULL,
    hero_level INTEGER NOT NULL,
    tier INTEGER NOT NULL,
    pieces INTEGER NOT NULL,
    slot0 INTEGER NOT NULL, slot1 INTEGER NOT NULL, slot2 INTEGER NOT NULL, slot3 INTEGER NOT NULL,
    slot4 INTEGER NOT NULL, slot5 INTEGER NOT NULL, slot6 INTEGER NOT NULL, slot7 INTEGER NOT NULL,
    slot8 INTEGER NOT NULL, slot9 INTEGER NOT NULL,
    PRIMARY KEY (account_id, hero)
);
CREATE TABLE IF NOT EXISTS units (
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    item_row BIGINT NOT NULL,
    kind INTEGER NOT NULL,
    item_level INTEGER NOT NULL,
    tier INTEGER NOT NULL,
    slot0 INTEGER NOT NULL, slot1 INTEGER NOT NULL, slot2 INTEGER NOT NULL, slot3 INTEGER NOT NULL,
    slot4 INTEGER NOT NULL, slot5 INTEGER NOT NULL, slot6 INTEGER NOT NULL, slot7 INTEGER NOT NULL,
    slot8 INTEGER NOT NULL, slot9 INTEGER NOT NULL,
    PRIMARY KEY (account_id, item_row)
);
CREATE TABLE IF NOT EXISTS equipment (
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    item_row BIGINT NOT NULL,
    kind INTEGER NOT NULL,
    item_level INTEGER NOT NULL,
    tier INTEGER NOT NULL,
    worn_by INTEGER NOT NULL,
    PRIMARY KEY (account_id, item_row)
);
CREATE TABLE IF NOT EXISTS tutorials (
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    tutorial INTEGER NOT NULL,
    PRIMARY KEY (account_id, tutorial)
);
CREATE TABLE IF NOT EXISTS dungeon_tickets (
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    dungeon INTEGER NOT NULL,
    use_count INTEGER NOT NULL,
    use_day BIGINT NOT NULL,
    PRIMARY KEY (account_id, dungeon)
);
CREATE TABLE IF NOT EXISTS daily_quests (
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    quest INTEGER NOT NULL,
    quest_day BIGINT NOT NULL,
    progress INTEGER NOT NULL,
    state INTEGER NOT NULL,
    PRIMARY KEY (account_id, quest)
);
CREATE TABLE IF NOT EXISTS achievements (
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    achievement INTEGER NOT NULL,
    progress INTEGER NOT NULL,
    step INTEGER NOT NULL,
    PRIMARY KEY (account_id, achievement)
);
CREATE TABLE IF NOT EXISTS dungeon_records (
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    board INTEGER NOT NULL,
    period INTEGER NOT NULL,
    score INTEGER NOT NULL,
    reward_count INTEGER NOT NULL,
    reward_count2 INTEGER NOT NULL,
    pass_owned INTEGER NOT NULL,
    scored_at BIGINT NOT NULL,
    PRIMARY KEY (account_id, board, period)
);
CREATE INDEX IF NOT EXISTS dungeon_records_ranking ON dungeon_records (board, period, score);
CREATE TABLE IF NOT EXISTS pass_tracks (
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    pass INTEGER NOT NULL,
    season INTEGER NOT NULL,
    track INTEGER NOT NULL,
    exp INTEGER NOT NULL,
    reward_count INTEGER NOT NULL,
    PRIMARY KEY (account_id, pass, season, track)
);
CREATE TABLE IF NOT EXISTS pass_purchases (
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    pass INTEGER NOT NULL,
    season INTEGER NOT NULL,
    slot INTEGER NOT NULL,
    PRIMARY KEY (account_id, pass, season, slot)
);
CREATE TABLE IF NOT EXISTS story_progress (
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    story TEXT NOT NULL,
    stage INTEGER NOT NULL,
    PRIMARY KEY (account_id, story)
);
CREATE TABLE IF NOT EXISTS mail (
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    mail_id INTEGER NOT NULL,
    subject TEXT NOT NULL,
    contents TEXT NOT NULL,
    reward TEXT NOT NULL,
    sent_at BIGINT NOT NULL,
    PRIMARY KEY (account_id, mail_id)
);
CREATE TABLE IF NOT EXISTS package_purchases (
    account_id BIGINT NOT NULL REFERENCES accounts (account_id) ON DELETE CASCADE,
    package_kind INTEGER NOT NULL,
    slot INTEGER NOT NULL,
    period INTEGER NOT NULL,
    PRIMARY KEY (account_id, package_kind, slot)
);
)sql";

} // namespace

void Schema::Create(SqlConnection& connection) {
    // Tables, version row and counter belong to one transaction, so that no database is committed
    // with tables but without its version.
    SqlTransaction transaction(connection, SqlTransaction::Mode::Write);
    // This has to come before the version is read: on an empty file the SELECT could not even be
    // prepared without the schema_version table.
    connection.Execute(Tables);
    SqlStatement& version = connection.Prepare("SELECT version FROM schema_version");
    // No version row means a new database. Only then are the first rows written, so a second run
    // neither sets the account counter back to 0 nor collides with its primary key.
    if (!version.Next()) {
        connection.Prepare("INSERT INTO schema_version (version) VALUES (?)").Run(Version);
        connection.Prepare("INSERT INTO counters (name, value) VALUES ('account', 0)").Run();
    } else if (const int found = version.Int(0); found != Version) {
        // Older and newer versions are refused alike, since nothing here converts data: a file
        // marked 2 stops a server that reads 1. The throw comes before Commit.
        throw SqlError(SqlError::Kind::Failure, "the database has schema version " + std::to_string(found) +
                                                    ", this server reads version " + std::to_string(Version));
    }
    transaction.Commit();
}

void Schema::Build(const std::filesystem::path& file) {
    // Scratch mode keeps no rollback journal, so a build that fails halfway cannot be undone and
    // its file is not usable. The path should therefore name a new file, not one that holds data.
    SqlConnection connection(file, SqlConnection::Mode::Scratch);
    Create(connection);
    // WAL mode is recorded in the database file itself, so later connections find it set. It comes
    // last because SQLite cannot enter WAL inside a transaction, and because the writes above are
    // meant to run without a log. When the connection closes at the end of this function, SQLite
    // folds the log back into the main file, provided no other connection has it open.
    connection.Execute("PRAGMA journal_mode = WAL");
}

} // namespace gameserver
