/*
 * Owns one SQLite handle and a cache of prepared statements keyed by their SQL text. The handle is
 * opened without SQLite's own mutex, so a connection must not be used by two threads at once.
 * Failures surface as SqlError.
 */
#include "gameserver/SqlConnection.h"

#include "gameserver/SqlError.h"

#include <sqlite3.h>

namespace gameserver {

SqlConnection::SqlConnection(const std::filesystem::path& file, Mode mode) {
    const int code =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails; it carries the message and still
        // has to be closed.
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        db = nullptr;
        throw SqlError(SqlError::Kind::Failure, "cannot open the database " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    try {
        // The first statements that read the file: a damaged or foreign file fails here.
        Execute(mode == Mode::Shared
                    ? "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;"
                    : "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA foreign_keys = ON;");
    } catch (const SqlError& e) {
        // No destructor runs for a constructor that throws: the handle is closed here.
        sqlite3_close(db);
        db = nullptr;
        throw SqlError(e.kind, "cannot open the database " + file.string() + ": " + e.what());
    }
}

SqlConnection::~SqlConnection() {
    // Statements go first, because sqlite3_close refuses to close a handle that still has
    // unfinalized ones.
    statements.clear();
    sqlite3_close(db);
}

SqlStatement& SqlConnection::Prepare(std::string_view sql) {
    auto found = statements.find(std::string(sql));
    if (found == statements.end())
        found = statements.emplace(std::string(sql), std::make_unique<SqlStatement>(db, sql)).first;
    // Equal text yields the same statement object, so preparing it again resets a read still in
    // progress through an earlier reference.
    found->second->Reset();
    return *found->second;
}

void SqlConnection::ResetAll() {
    for (auto& [sql, statement] : statements)
        statement->Reset();
}

void SqlConnection::Execute(std::string_view sql) {
    char* error = nullptr;
    const int code = sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        // The message is copied before its buffer is freed.
        const std::string message = error ? error : sqlite3_errstr(code);
        sqlite3_free(error);
        throw SqlError(code, message);
    }
}

} // namespace gameserver
