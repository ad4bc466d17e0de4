#pragma once

#include "Runtime/DB/AtomicCallbackList.h"
#include "Runtime/DB/Callback.h"
#include "Runtime/DB/CallbackList.h"

namespace KesDB {

// A combinable callback value: an immutable ordered list of subscriber handles. "a + b" appends,
// "a - b" takes out the last entry of b; calling it calls every entry in order with the list that
// was there when the call began. An empty delegate is "not set".
template <class... Args> class Delegate {
public:
    using Function = typename Callback<Args...>::Function;

    Delegate() = default;
    Delegate(const Callback<Args...>& callback) {
        if (callback) list = CallbackList::Append(nullptr, callback.Handle());
    }
    template <class F,
              class = std::enable_if_t<std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate> &&
                                       !std::is_same_v<std::decay_t<F>, Callback<Args...>>>>
    Delegate(F&& function) : Delegate(Callback<Args...>(std::forward<F>(function))) {}
    explicit Delegate(CallbackList::Ptr entries) : list(std::move(entries)) {}

    explicit operator bool() const { return list && !list->empty(); }
    int Count() const { return list ? static_cast<int>(list->size()) : 0; }
    const CallbackList::Ptr& Entries() const { return list; }

    Delegate operator+(const Delegate& other) const { return Delegate(CallbackList::Append(list, other.list)); }
    Delegate operator-(const Callback<Args...>& callback) const {
        return Delegate(CallbackList::RemoveLast(list, callback.Handle().get()));
    }
    Delegate& operator+=(const Delegate& other) { return *this = *this + other; }
    Delegate& operator-=(const Callback<Args...>& callback) { return *this = *this - callback; }

    void operator()(Args... args) const { Invoke(list, std::forward<Args>(args)...); }

    static void Invoke(const CallbackList::Ptr& entries, Args... args) {
        if (!entries) return;
        for (const auto& entry : *entries)
            (*static_cast<const Function*>(entry.get()))(args...);
    }

private:
    CallbackList::Ptr list;
};

// A subscriber list held in one field and changed by compare-and-swap (the change callbacks of
// variables, the element events of lists).
template <class... Args> class Event {
public:
    void Add(const Callback<Args...>& callback) {
        if (callback) list.Add(callback.Handle());
    }
    void Remove(const Callback<Args...>& callback) { list.Remove(callback.Handle().get()); }
    void Clear() { list.Store(nullptr); }
    bool HasSubscribers() const {
        auto entries = list.Load();
        return entries && !entries->empty();
    }
    Delegate<Args...> Get() const { return Delegate<Args...>(list.Load()); }
    void Invoke(Args... args) const { Delegate<Args...>::Invoke(list.Load(), std::forward<Args>(args)...); }

private:
    AtomicCallbackList list;
};

} // namespace KesDB
