#pragma once

#include "Runtime/DB/AtomicCallbackList.h"
#include "Runtime/DB/Delegate.h"

namespace KesDB {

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
