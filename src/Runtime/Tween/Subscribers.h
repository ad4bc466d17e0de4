#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace KesUtil::Tween {

// A multicast list of callbacks. Invoking runs the callbacks present when it starts, in the order
// added; a callback may add, clear or re-invoke the list meanwhile without disturbing the run.
// An exception from a callback stops the run and propagates.
template <typename... Args> class Subscribers {
public:
    using Callback = std::function<void(Args...)>;

    void Add(Callback callback) {
        if (callback) {
            list.push_back(std::make_shared<Callback>(std::move(callback)));
        }
    }

    void Clear() { list.clear(); }
    bool Empty() const { return list.empty(); }

    // Replaces the callbacks with those of another list (shared, not copied).
    void CopyFrom(const Subscribers& other) { list = other.list; }

    void Invoke(Args... args) {
        if (!list.empty()) {
            InvokeAll(args...);
        }
    }

private:
    void InvokeAll(Args... args) {
        if (invoking) {
            // A callback invoked its own list again: run on a copy, since the outer run uses the snapshot.
            const auto copy = list;
            for (const auto& callback : copy) {
                (*callback)(args...);
            }
            return;
        }
        invoking = true;
        snapshot.assign(list.begin(), list.end());
        try {
            for (const auto& callback : snapshot) {
                (*callback)(args...);
            }
        } catch (...) {
            snapshot.clear();
            invoking = false;
            throw;
        }
        snapshot.clear();
        invoking = false;
    }

    std::vector<std::shared_ptr<Callback>> list;
    std::vector<std::shared_ptr<Callback>> snapshot;
    bool invoking = false;
};

} // namespace KesUtil::Tween
