#pragma once

#include <cstdint>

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

} // namespace KesDB
