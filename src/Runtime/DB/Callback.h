#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace KesDB {

// A subscriber handle: one shared function object whose address is its identity, because
// std::function has none. Copies of a handle are the same subscriber, so a caller keeps the handle
// to unsubscribe later; two handles made from equal lambdas are two subscribers.
template <class... Args> class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;
    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_v<F&, Args...>>>
    Callback(F&& function) : function(std::make_shared<const Function>(std::forward<F>(function))) {}

    void operator()(Args... args) const { (*function)(std::forward<Args>(args)...); }
    explicit operator bool() const { return function != nullptr; }
    bool operator==(const Callback& other) const { return function == other.function; }

    const std::shared_ptr<const Function>& Handle() const { return function; }

private:
    std::shared_ptr<const Function> function;
};

} // namespace KesDB
