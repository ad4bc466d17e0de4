#pragma once

#include <stdexcept>

namespace KesDB {

// An index outside a list.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    ArgumentOutOfRangeException()
        : std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.") {}
};

} // namespace KesDB
