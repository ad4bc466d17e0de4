#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace KesDB {

// The kind of a data-store cell. Stored as a 32-bit integer; a cell's kind never changes.
enum class DataType : std::int32_t {
    Int = 0,
    Float = 1,
    String = 2,
    Bool = 3,
    Enum = 4,
    List = 5,
    Dictionary = 6,
    Record = 7,
    Table = 8,
    DataStore = 9,
    Object = 10,
    None = 11,
    Vector2 = 12,
    Vector3 = 13,
    Vector2Int = 14,
};

// The kind's name as the enumeration spells it; "" for a value outside it.
constexpr std::string_view DataTypeName(DataType type) {
    constexpr std::array<std::string_view, 15> names{"Int",    "Float",     "String", "Bool",    "Enum",
                                                     "List",   "Dictionary", "Record", "Table",   "DataStore",
                                                     "Object", "None",      "Vector2", "Vector3", "Vector2Int"};
    auto at = static_cast<std::size_t>(type);
    return at < names.size() ? names[at] : std::string_view();
}

} // namespace KesDB
