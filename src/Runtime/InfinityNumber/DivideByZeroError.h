#pragma once

#include <stdexcept>

namespace KesUtil::InfinityNumber {

// Raised by the large-number divisions when the divisor is zero.
class DivideByZeroError : public std::domain_error {
public:
    DivideByZeroError() : std::domain_error("Attempted to divide by zero.") {}
};

} // namespace KesUtil::InfinityNumber
