#pragma once

#include <stdexcept>
#include <string>

namespace KesDB {

// An operation the class does not support; changes nothing. The data store's cells raise it without
// a message.
class NotImplementedException : public std::logic_error {
public:
    NotImplementedException() : std::logic_error("") {}
    explicit NotImplementedException(const std::string& message) : std::logic_error(message) {}
};

} // namespace KesDB
