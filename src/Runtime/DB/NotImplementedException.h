#pragma once

#include <stdexcept>

namespace KesDB {

// An operation the cell class does not support; carries no message and changes nothing.
class NotImplementedException : public std::logic_error {
public:
    NotImplementedException() : std::logic_error("") {}
};

} // namespace KesDB
