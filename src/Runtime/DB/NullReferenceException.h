#pragma once

#include <stdexcept>

namespace KesDB {

// A cell that is none where a cell must act (a record column holding none asked to read text).
class NullReferenceException : public std::runtime_error {
public:
    NullReferenceException() : std::runtime_error("Object reference not set to an instance of an object.") {}
};

} // namespace KesDB
