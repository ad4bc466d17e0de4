#pragma once

#include <stdexcept>

namespace KesDB {

// An index outside an array of pieces (pair texts without a second piece, too few vector entries).
class IndexOutOfRangeException : public std::out_of_range {
public:
    IndexOutOfRangeException() : std::out_of_range("Index was outside the bounds of the array.") {}
};

} // namespace KesDB
