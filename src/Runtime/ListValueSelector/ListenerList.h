#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace KesUtil::ListValueSelector {

// An ordered list of listeners with identity: the same listener may be attached more than once
// and is then called once per attachment; detaching removes its most recent attachment.
template <class... Args>
class ListenerList {
public:
    using Listener = std::shared_ptr<const std::function<void(Args...)>>;

    static Listener Make(std::function<void(Args...)> function) {
        return std::make_shared<const std::function<void(Args...)>>(std::move(function));
    }

    void Add(Listener listener) { listeners.push_back(std::move(listener)); }

    void Remove(const Listener& listener) {
        const auto last = std::find(listeners.rbegin(), listeners.rend(), listener);
        if (last != listeners.rend()) listeners.erase(std::next(last).base());
    }

    void Clear() { listeners.clear(); }

    // Calls the listeners attached when the call began, in attachment order.
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners;
        for (const Listener& listener : snapshot) (*listener)(args...);
    }

private:
    std::vector<Listener> listeners;
};

} // namespace KesUtil::ListValueSelector
