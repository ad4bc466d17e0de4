#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KesDB::Container {

// Text keys to shared values in the order the keys were first added. A removal closes the gap, so
// the remaining keys keep their order. Small maps (record columns) are searched linearly; a hash
// index is built once a map grows past a few entries.
template <class V> class OrderedMap {
public:
    using Entry = std::pair<std::string, std::shared_ptr<V>>;

    int Find(std::string_view key) const {
        if (index) {
            auto found = index->find(std::string(key));
            return found == index->end() ? -1 : found->second;
        }
        for (size_t at = 0; at < entries.size(); ++at) {
            if (entries[at].first == key) return static_cast<int>(at);
        }
        return -1;
    }

    void Append(std::string key, std::shared_ptr<V> value) {
        if (entries.empty()) entries.reserve(InitialCapacity);
        if (index) {
            index->emplace(key, static_cast<int>(entries.size()));
        } else if (entries.size() + 1 > LinearLimit) {
            BuildIndex();
            index->emplace(key, static_cast<int>(entries.size()));
        }
        entries.emplace_back(std::move(key), std::move(value));
    }

    void EraseAt(int at) {
        entries.erase(entries.begin() + at);
        if (index) BuildIndex();
    }

    void Clear() {
        entries.clear();
        index.reset();
    }

    int Size() const { return static_cast<int>(entries.size()); }
    const std::string& KeyAt(int at) const { return entries[static_cast<size_t>(at)].first; }
    const std::shared_ptr<V>& ValueAt(int at) const { return entries[static_cast<size_t>(at)].second; }
    void SetAt(int at, std::shared_ptr<V> value) { entries[static_cast<size_t>(at)].second = std::move(value); }
    const std::vector<Entry>& Entries() const { return entries; }

private:
    static constexpr size_t LinearLimit = 12;
    // Records usually hold a handful of columns: one allocation for them all.
    static constexpr size_t InitialCapacity = 8;

    void BuildIndex() {
        index = std::make_unique<std::unordered_map<std::string, int>>();
        for (size_t at = 0; at < entries.size(); ++at)
            index->emplace(entries[at].first, static_cast<int>(at));
    }

    std::vector<Entry> entries;
    std::unique_ptr<std::unordered_map<std::string, int>> index;
};

} // namespace KesDB::Container
