#pragma once

#include <string>

namespace KesDB {

// Names of a table's header cells.
struct HeaderKey {
    static inline const std::string PrimaryKey = "primaryKey";
};

} // namespace KesDB
