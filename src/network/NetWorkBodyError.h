#pragma once

#include <stdexcept>

// A packet whose positional values do not fit its endpoint's body: a value of another kind or a
// missing position. A sender's programming error; the message names the endpoint and the position,
// never a value.
class NetWorkBodyError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
