#pragma once

#include <stdexcept>
#include <string>

namespace KesDB {

// Text that does not parse as the asked kind of value.
class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace KesDB
