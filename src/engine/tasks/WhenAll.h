#pragma once

#include "engine/tasks/Task.h"

#include <exception>
#include <type_traits>
#include <vector>

namespace engine {

template <class T>
using WhenAllResult = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;

// Completes when every task has finished: with their values in list order, else with the first
// failure in list order, else canceled when any was canceled.
template <class T>
Task<WhenAllResult<T>> WhenAll(std::vector<Task<T>> tasks) {
    [[maybe_unused]] std::vector<std::conditional_t<std::is_void_v<T>, char, T>> values;
    std::exception_ptr failure;
    std::exception_ptr cancellation;
    for (auto& task : tasks) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
            } else {
                values.push_back(co_await task);
            }
        } catch (const OperationCanceledException&) {
            if (!cancellation) cancellation = std::current_exception();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
    if (cancellation) std::rethrow_exception(cancellation);
    if constexpr (!std::is_void_v<T>) co_return values;
}

// Tasks of different value types, waited for together; their values are not collected.
template <class... T>
    requires(sizeof...(T) > 1)
Task<void> WhenAll(Task<T>... tasks) {
    std::vector<Task<void>> all;
    (all.push_back([](Task<T> t) -> Task<void> { co_await t; }(std::move(tasks))), ...);
    return WhenAll(std::move(all));
}

} // namespace engine
