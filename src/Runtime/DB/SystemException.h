#pragma once

#include <stdexcept>
#include <string>

namespace KesDB {

// A general failure with a fixed message, such as the JSON reader's "fail find [".
class SystemException : public std::runtime_error {
public:
    explicit SystemException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace KesDB
