#pragma once

#include <atomic>
#include <memory>
#include <vector>

namespace KesDB {

// The rules every subscriber list of the data store follows, written once for all callback types:
// a list is immutable and replaced whole; adding appends (also a second time); removing takes out the
// last entry with the same identity; an emptied list is no list at all. Entries are the shared
// function objects of Callback handles, so their address is the subscriber's identity.
class CallbackList {
public:
    using Entry = std::shared_ptr<const void>;
    using Entries = std::vector<Entry>;
    using Ptr = std::shared_ptr<const Entries>;

    static Ptr Append(const Ptr& list, Entry entry);
    static Ptr Append(const Ptr& list, const Ptr& more);
    // The list without its last entry of that identity; the same list when there is none.
    static Ptr RemoveLast(const Ptr& list, const void* identity);
};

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
    void Published(const CallbackList::Ptr& value) {
        empty.store(!value || value->empty(), std::memory_order_release);
    }

    std::atomic<CallbackList::Ptr> list;
    std::atomic<bool> empty{true};
};

} // namespace KesDB
