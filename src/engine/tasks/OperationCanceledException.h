#pragma once

#include <stdexcept>

namespace engine {

// Thrown into the awaiter of a canceled task; a task body that lets it escape ends canceled
// rather than failed.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

} // namespace engine
