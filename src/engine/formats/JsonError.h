#pragma once

#include <stdexcept>

namespace engine {

// A typed JSON read that found a missing key, a null or a value of another kind.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
