#pragma once

#include "engine/core/Debug.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An ordered list of listeners, called in the order they were added. A listener that throws is
// logged and the others still run. Listeners added or removed while it is invoked take effect from
// the next invocation. A std::function has no identity, so removal is by the id AddListener gave.
// The list is replaced whole on every change, so an invocation walks the list as it was without
// copying it, and invoking allocates nothing.
template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy gets a list of its own with copies of the listeners, so that the handles inside them
    // follow an object copy (Instantiate remaps handles as they are copied).
    Event(const Event& other) : listeners(CopyOf(other.listeners)), lastId(other.lastId) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            listeners = CopyOf(other.listeners);
            lastId = other.lastId;
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    int AddListener(Listener listener) {
        auto next = listeners ? std::make_shared<Entries>(*listeners) : std::make_shared<Entries>();
        next->push_back({++lastId, std::move(listener)});
        listeners = std::move(next);
        return lastId;
    }
    void RemoveListener(int id) {
        if (!listeners) return;
        const auto matches = [id](const Entry& e) { return e.id == id; };
        if (std::none_of(listeners->begin(), listeners->end(), matches)) return;
        auto next = std::make_shared<Entries>(*listeners);
        std::erase_if(*next, matches);
        listeners = next->empty() ? nullptr : std::move(next);
    }
    void RemoveAllListeners() { listeners.reset(); }
    int GetListenerCount() const { return listeners ? static_cast<int>(listeners->size()) : 0; }

    void Invoke(Args... args) const {
        const std::shared_ptr<const Entries> snapshot = listeners;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) {
            try {
                e.listener(args...);
            } catch (const std::exception& ex) {
                Debug::LogException(ex, "UI event listener");
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    using Entries = std::vector<Entry>;
    static std::shared_ptr<const Entries> CopyOf(const std::shared_ptr<const Entries>& entries) {
        return entries ? std::make_shared<const Entries>(*entries) : nullptr;
    }
    std::shared_ptr<const Entries> listeners;
    int lastId = 0;
};

} // namespace engine
