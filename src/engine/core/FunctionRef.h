#pragma once

#include <type_traits>
#include <utility>

namespace engine {

template <class Signature> class FunctionRef;

// A non-owning reference to a callable, valid for the length of one call: lets a non-template
// function take a visitor without allocating.
template <class R, class... Args> class FunctionRef<R(Args...)> {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
    FunctionRef(F&& f) noexcept
        : object(const_cast<void*>(static_cast<const void*>(&f))), call([](void* o, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return call(object, std::forward<Args>(args)...); }

private:
    void* object;
    R (*call)(void*, Args...);
};

} // namespace engine
