#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace gameserver {

// One prepared statement of a connection's cache. Parameters are bound by position ("?" in the
// text, counted from 1); text is always bound, never pasted into SQL. A statement handed out by
// SqlConnection::Prepare starts reset with no bindings.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, std::string_view sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    SqlStatement& Bind(int index, std::int64_t value);
    SqlStatement& Bind(int index, std::string_view value);
    SqlStatement& BindNull(int index);
    // Binds the values to parameters 1, 2, ... in order; a bool binds as 0 or 1.
    template <class... Values> SqlStatement& BindAll(const Values&... values) {
        int index = 0;
        (BindOne(++index, values), ...);
        return *this;
    }

    // Steps to the next row; false when there is none (the statement is then done).
    bool Next();
    // Binds the values and steps to the first row; false when there is none.
    template <class... Values> bool First(const Values&... values) {
        BindAll(values...);
        return Next();
    }
    // Binds the values and runs the statement to its end (a change); returns the rows it changed.
    template <class... Values> int Run(const Values&... values) {
        BindAll(values...);
        while (Next()) {
        }
        return Changes();
    }
    int Changes() const;

    // Column values of the current row, counted from 0.
    std::int64_t Long(int column) const;
    std::int32_t Int(int column) const;
    bool Bool(int column) const { return Long(column) != 0; }
    std::string Text(int column) const;
    bool IsNull(int column) const;

    void Reset();

private:
    template <class T> void BindOne(int index, const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            Bind(index, static_cast<std::int64_t>(value ? 1 : 0));
        else if constexpr (std::is_integral_v<T>)
            Bind(index, static_cast<std::int64_t>(value));
        else
            Bind(index, std::string_view(value));
    }
    [[noreturn]] void Fail(int code) const;

    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};

} // namespace gameserver
