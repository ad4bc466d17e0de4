/*
 * Publishes a changed list by swapping one atomic pointer, then refreshes the flag that Load reads
 * first.
 */
#include "Runtime/DB/AtomicCallbackList.h"

namespace KesDB {

void AtomicCallbackList::Store(CallbackList::Ptr value) {
    list.store(value, std::memory_order_release);
    Published(value);
}

void AtomicCallbackList::Add(const CallbackList::Entry& entry) {
    auto seen = list.load(std::memory_order_acquire);
    CallbackList::Ptr next;
    do {
        // A failed exchange reloads seen with the current list, so the append is redone on that.
        next = CallbackList::Append(seen, entry);
    } while (!list.compare_exchange_weak(seen, next, std::memory_order_acq_rel));
    Published(list.load(std::memory_order_acquire));
}

void AtomicCallbackList::Remove(const void* identity) {
    auto seen = list.load(std::memory_order_acquire);
    while (true) {
        auto next = CallbackList::RemoveLast(seen, identity);
        // RemoveLast returns the same pointer when nothing matched, so there is nothing to
        // publish.
        if (next == seen) return;
        if (list.compare_exchange_weak(seen, next, std::memory_order_acq_rel)) break;
    }
    Published(list.load(std::memory_order_acquire));
}

} // namespace KesDB
