/*
 * Compiles SQL text once and then runs it as often as needed: bind, step, read the columns of the
 * current row, reset. Failures in preparing, binding and stepping leave as SqlError carrying
 * SQLite's message and the SQL text. The object owns its statement handle and only borrows the
 * connection, which must outlive it.
 */
#include "gameserver/SqlStatement.h"

#include "gameserver/SqlError.h"

#include <sqlite3.h>

namespace gameserver {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) : db(db) {
    // The persistent flag tells SQLite that the statement will be kept and reused. The text needs
    // no terminating zero, since its length is passed.
    const int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                        &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
        throw SqlError(code, std::string("cannot prepare \"") + std::string(sql) + "\": " + sqlite3_errmsg(db));
    }
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(statement);
}

void SqlStatement::Fail(int code) const {
    throw SqlError(code, std::string(sqlite3_errmsg(db)) + " in \"" + sqlite3_sql(statement) + "\"");
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
    if (const int code = sqlite3_bind_int64(statement, index, value); code != SQLITE_OK) Fail(code);
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's string may go
    // before the statement is stepped.
    if (const int code =
            sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        code != SQLITE_OK)
        Fail(code);
    return *this;
}

SqlStatement& SqlStatement::BindNull(int index) {
    if (const int code = sqlite3_bind_null(statement, index); code != SQLITE_OK) Fail(code);
    return *this;
}

bool SqlStatement::Next() {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    Fail(code);
}

int SqlStatement::Changes() const {
    // SQLite counts per connection, not per statement: read this before another change runs there.
    return sqlite3_changes(db);
}

std::int64_t SqlStatement::Long(int column) const {
    return sqlite3_column_int64(statement, column);
}

std::int32_t SqlStatement::Int(int column) const {
    return static_cast<std::int32_t>(sqlite3_column_int64(statement, column));
}

std::string SqlStatement::Text(int column) const {
    // Fetch the text before its size: the fetch may convert the value, and the byte count then
    // fits the converted text. A NULL column reads as an empty string; only IsNull tells them
    // apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

bool SqlStatement::IsNull(int column) const {
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

void SqlStatement::Reset() {
    sqlite3_reset(statement);
    // Resetting alone keeps the old bindings, so a parameter left unbound would reuse the last
    // run's value.
    sqlite3_clear_bindings(statement);
}

} // namespace gameserver
