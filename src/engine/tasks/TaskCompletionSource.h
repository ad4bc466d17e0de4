#pragma once

#include "engine/tasks/Task.h"

namespace engine {

// The producer side of a task completed by hand (a callback, a timer, another thread). Copies
// share one task. When the last copy is dropped with the task unfinished, the task is abandoned:
// its awaiting task frames are destroyed without running on.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : source(std::make_shared<Source>()) {}

    Task<T> GetTask() const { return Task<T>(source->state); }

    template <class... V>
    bool TrySetResult(V&&... value) const {
        return source->state->TrySucceed(std::forward<V>(value)...);
    }
    bool TrySetException(std::exception_ptr error) const { return source->state->TryFail(std::move(error)); }
    bool TrySetCanceled() const { return source->state->TryCancel(); }

    template <class... V>
    void SetResult(V&&... value) const {
        if (!TrySetResult(std::forward<V>(value)...)) throw std::logic_error("TaskCompletionSource already completed");
    }

private:
    struct Source {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        ~Source() { state->Abandon(); }
    };
    std::shared_ptr<Source> source;
};

} // namespace engine
