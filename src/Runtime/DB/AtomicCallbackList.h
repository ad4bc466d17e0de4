#pragma once

#include "Runtime/DB/CallbackList.h"

#include <atomic>

namespace KesDB {

// A list held in one field and replaced by compare-and-swap, so concurrent subscribers never lose
// an update; notifying walks the list that was in place when it began.
class AtomicCallbackList {
public:
    // The flag spares the shared list's lock on the common path of notifying nobody.
    CallbackList::Ptr Load() const {
        return empty.load(std::memory_order_acquire) ? nullptr : list.load(std::memory_order_acquire);
    }
    void Store(CallbackList::Ptr value);
    void Add(const CallbackList::Entry& entry);
    void Remove(const void* identity);

private:
    void Published(const CallbackList::Ptr& value) { empty.store(!value || value->empty(), std::memory_order_release); }

    std::atomic<CallbackList::Ptr> list;
    std::atomic<bool> empty{true};
};

} // namespace KesDB
