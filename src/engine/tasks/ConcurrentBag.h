#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

// An unordered collection that any thread may add to and take from.
template <class T>
class ConcurrentBag {
public:
    void Add(T item) {
        std::lock_guard lock(mutex);
        items.push_back(std::move(item));
    }

    // Removes and returns some item; none when the bag is empty.
    std::optional<T> TryTake() {
        std::lock_guard lock(mutex);
        if (items.empty()) return std::nullopt;
        T item = std::move(items.back());
        items.pop_back();
        return item;
    }

    std::optional<T> TryPeek() const {
        std::lock_guard lock(mutex);
        if (items.empty()) return std::nullopt;
        return items.back();
    }

    std::size_t Count() const {
        std::lock_guard lock(mutex);
        return items.size();
    }
    bool IsEmpty() const { return Count() == 0; }

    // A copy of the items at this moment.
    std::vector<T> ToVector() const {
        std::lock_guard lock(mutex);
        return items;
    }

private:
    mutable std::mutex mutex;
    std::vector<T> items;
};

} // namespace engine
