#pragma once

#include "Runtime/Analytics/EventValue.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KesUtil::Analytics {

// The parameters of one event: names to values, enumerated in the order the names were first set.
class EventData {
public:
    using Entry = std::pair<std::string, EventValue>;

    EventData() = default;
    // Later entries of a repeated name win.
    EventData(std::initializer_list<Entry> entries);

    // Replaces the value of a present name in its place, else appends the name.
    void Set(const std::string& name, EventValue value);
    // The value of the name; null when absent.
    const EventValue* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    bool Remove(std::string_view name);
    int Count() const { return static_cast<int>(entries.size()); }

    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }

    bool operator==(const EventData&) const = default;

private:
    std::vector<Entry> entries;
};

// An event's parameters as the front passes them along: one shared object, so a default-parameter
// setter or the adapter changes the sender's own dictionary; null stands for no parameters.
using EventDataPtr = std::shared_ptr<EventData>;

inline EventDataPtr MakeEventData(std::initializer_list<EventData::Entry> entries = {}) {
    return std::make_shared<EventData>(entries);
}

} // namespace KesUtil::Analytics
