#pragma once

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

} // namespace KesDB
