#pragma once

#include <stdexcept>
#include <string>

namespace KesDB {

// An argument a member cannot accept (an unknown enum name, a duplicate key).
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message) : std::invalid_argument(message) {}
};

} // namespace KesDB
