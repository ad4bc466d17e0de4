/*
 * Builds each changed list as a fresh copy, so a reader walking the old one is undisturbed, and
 * returns the given pointer when nothing changes.
 */
#include "Runtime/DB/CallbackList.h"

namespace KesDB {

CallbackList::Ptr CallbackList::Append(const Ptr& list, Entry entry) {
    auto entries = list ? std::make_shared<Entries>(*list) : std::make_shared<Entries>();
    entries->push_back(std::move(entry));
    return entries;
}

CallbackList::Ptr CallbackList::Append(const Ptr& list, const Ptr& more) {
    if (!more || more->empty()) return list;
    if (!list || list->empty()) return more;
    auto entries = std::make_shared<Entries>(*list);
    entries->insert(entries->end(), more->begin(), more->end());
    return entries;
}

CallbackList::Ptr CallbackList::RemoveLast(const Ptr& list, const void* identity) {
    if (!list) return list;
    // Testing before the decrement keeps the unsigned index from wrapping below 0. Removing A from
    // A, B, A leaves A, B.
    for (auto at = list->size(); at-- > 0;) {
        if ((*list)[at].get() != identity) continue;
        if (list->size() == 1) return nullptr;
        auto entries = std::make_shared<Entries>(*list);
        entries->erase(entries->begin() + static_cast<std::ptrdiff_t>(at));
        return entries;
    }
    return list;
}

} // namespace KesDB
