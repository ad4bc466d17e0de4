#include "gameserver/SqlTransaction.h"

#include "gameserver/SqlError.h"

namespace gameserver {

SqlTransaction::SqlTransaction(SqlConnection& connection, Mode mode) : connection(connection) {
    connection.Execute(mode == Mode::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

SqlTransaction::~SqlTransaction() {
    if (!open) return;
    connection.ResetAll();
    try {
        connection.Execute("ROLLBACK");
    } catch (const SqlError&) {
        // The transaction is gone already (the database ended it on a failure).
    }
}

void SqlTransaction::Commit() {
    connection.ResetAll();
    connection.Execute("COMMIT");
    open = false;
}

} // namespace gameserver
