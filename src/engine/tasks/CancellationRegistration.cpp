/*
 * Ties a callback's stay in the shared state to this object's lifetime. Id 0 marks an empty
 * registration, so a moved-from object removes nothing and a second Unregister does nothing.
 */
#include "engine/tasks/CancellationRegistration.h"

#include "engine/tasks/CancellationState.h"

#include <utility>

namespace engine {

CancellationRegistration::CancellationRegistration(std::shared_ptr<detail::CancellationState> state, int id)
    : state(std::move(state)), id(id) {}

CancellationRegistration::~CancellationRegistration() { Unregister(); }

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // The registration held so far must go first; overwriting it would leave its callback in
        // the old state with nothing to remove it.
        Unregister();
        state = std::move(other.state);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void CancellationRegistration::Unregister() {
    if (state && id != 0) state->Remove(id);
    state.reset();
    id = 0;
}

} // namespace engine
