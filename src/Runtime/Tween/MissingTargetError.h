#pragma once

#include <stdexcept>
#include <string>

namespace KesUtil::Tween {

// Raised by a target writer whose target object (or the component it writes) is gone. The pool
// reports it like any failing step and then cancels the tween, which could never succeed again.
class MissingTargetError : public std::runtime_error {
public:
    explicit MissingTargetError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace KesUtil::Tween
