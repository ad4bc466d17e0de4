#pragma once

#include "engine/core/Debug.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An ordered list of listeners, called in the order they were added. A listener that throws is
// logged and the others still run. Listeners added or removed while it is invoked take effect from
// the next invocation. A std::function has no identity, so removal is by the id AddListener gave.
template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        listeners.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    int GetListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners;
        for (const Entry& e : snapshot) {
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
    std::vector<Entry> listeners;
    int lastId = 0;
};

} // namespace engine
