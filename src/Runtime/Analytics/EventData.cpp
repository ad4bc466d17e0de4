/*
 * Keeps parameters in a vector of name and value pairs that is searched from the front, trading
 * linear look-ups for a stable order. Set keeps names unique, which lets Find and Remove stop at
 * the first match.
 */
#include "Runtime/Analytics/EventData.h"

#include <algorithm>

namespace KesUtil::Analytics {

EventData::EventData(std::initializer_list<Entry> initial) {
    // Going through Set merges repeats: a=1, b=2, a=3 becomes a=3, b=2.
    for (const Entry& entry : initial)
        Set(entry.first, entry.second);
}

void EventData::Set(const std::string& name, EventValue value) {
    auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == name; });
    if (found != entries.end()) {
        found->second = std::move(value);
    } else {
        entries.emplace_back(name, std::move(value));
    }
}

// The pointer leads into the vector, so adding a name or removing one can leave it dangling.
const EventValue* EventData::Find(std::string_view name) const {
    auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == name; });
    return found == entries.end() ? nullptr : &found->second;
}

bool EventData::Remove(std::string_view name) {
    auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == name; });
    if (found == entries.end()) return false;
    entries.erase(found);
    return true;
}

} // namespace KesUtil::Analytics
