/*
 * Sorts SQLite result codes into the kinds that callers can act on.
 */
#include "gameserver/SqlError.h"

#include <sqlite3.h>

namespace gameserver {

SqlError::Kind SqlError::KindOf(int code) {
    // The low byte is the primary code, so extended codes keep their kind: 517
    // (SQLITE_BUSY_SNAPSHOT) masks to 5, SQLITE_BUSY.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Kind::Busy;
    case SQLITE_CONSTRAINT:
        return Kind::Constraint;
    default:
        return Kind::Failure;
    }
}

} // namespace gameserver
