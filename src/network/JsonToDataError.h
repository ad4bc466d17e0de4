#pragma once

#include <stdexcept>

// A reply that cannot be written into the state: an index or a count outside the fixed size it is
// written into, or a text that does not read as the number or date it stands for.
class JsonToDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
