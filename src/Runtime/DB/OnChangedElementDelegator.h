#pragma once

#include "Runtime/DB/Delegate.h"

#include <map>
#include <memory>

namespace KesDB::Variable {

// The element-changed dispatcher of a list: one action per key (index), or one for-all action that,
// when set, takes the place of every per-key action.
template <class KEYTYPE, class VALUETYPE> class OnChangedElementDelegator {
public:
    using Action = Delegate<KEYTYPE, const std::shared_ptr<VALUETYPE>&>;

    OnChangedElementDelegator() = default;
    explicit OnChangedElementDelegator(Action callbackForAll) : OnChangedElementActionsAll(std::move(callbackForAll)) {}

    Action OnChangedElementActionsAll;

    // The for-all action when set, else the key's action, else an empty action.
    Action Get(const KEYTYPE& key) const {
        if (OnChangedElementActionsAll) return OnChangedElementActionsAll;
        auto found = onChangedElementActions.find(key);
        return found == onChangedElementActions.end() ? Action() : found->second;
    }
    void Set(const KEYTYPE& key, Action action) { onChangedElementActions[key] = std::move(action); }

private:
    std::map<KEYTYPE, Action> onChangedElementActions;
};

} // namespace KesDB::Variable
