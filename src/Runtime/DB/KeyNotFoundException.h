#pragma once

#include <stdexcept>
#include <string>

namespace KesDB {

// A key that a dictionary or record does not hold.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& key)
        : std::out_of_range("The given key '" + key + "' was not present in the dictionary.") {}
};

} // namespace KesDB
