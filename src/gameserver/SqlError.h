#pragma once

#include <stdexcept>
#include <string>

namespace gameserver {

// A failure of the database. Busy means another writer held the database past the wait, which a
// later try can get past; a constraint failure means a unique or foreign key refused the change.
class SqlError : public std::runtime_error {
public:
    enum class Kind { Failure, Busy, Constraint };

    SqlError(Kind kind, const std::string& message) : std::runtime_error(message), kind(kind) {}
    // The failure of an SQLite result code.
    SqlError(int code, const std::string& message) : SqlError(KindOf(code), message) {}

    static Kind KindOf(int code);

    const Kind kind;
};

} // namespace gameserver
