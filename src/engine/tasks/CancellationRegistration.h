/*
 * Declares a move-only handle for one registered callback, which shares ownership of the state it
 * must later remove the callback from.
 */
#pragma once

#include <memory>

namespace engine {

namespace detail {
class CancellationState;
}

// Keeps a callback registered on a token; unregisters it when destroyed.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::shared_ptr<detail::CancellationState> state, int id);
    ~CancellationRegistration();
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;

    // Does not wait for, or stop, a callback that Cancel has already taken out to run.
    void Unregister();

private:
    std::shared_ptr<detail::CancellationState> state;
    // 0 when nothing is registered; the state numbers from 1.
    int id = 0;
};

} // namespace engine
