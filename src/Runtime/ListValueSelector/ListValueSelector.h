#pragma once

#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/IBindRmover.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace KesUtil::ListValueSelector {

// A cursor over a list that the caller owns: it remembers a position and the value there and
// tells its listeners the new value after every selection. The cursor may stand outside the
// list; the value is then the empty T.
template <class T> class ListValueSelector : public KesDB::IBindRmover {
public:
    using Listener = KesDB::Callback<const T&>;

    explicit ListValueSelector(std::vector<T>& list) : list(list) {}

    // Listeners in attachment order; removing takes out the most recent attachment of a listener.
    KesDB::Event<const T&> OnChangedValueActions;

    const T& Current() const { return current; }
    void SetCurrent(T value) {
        current = std::move(value);
        OnChangedValueActions.Invoke(current);
    }

    int Index() const { return index; }
    // Moves the cursor only: the value stays and nobody is told.
    void SetIndex(int value) { index = value; }

    void SelectAt(int at) {
        index = at;
        if (at >= 0 && at < size()) {
            SetCurrent(list[at]);
        } else {
            engine::Debug::Log("overload");
            SetCurrent(T{});
        }
    }
    void SelectNext() { SelectAt(index + 1); }
    void SelectPrev() { SelectAt(index - 1); }
    void SelectCurrent() { SelectAt(index); }
    void SelectFirst() { SelectAt(0); }
    void SelectLast() { SelectAt(size() - 1); }

    // Without a match the value becomes empty and the cursor stays where it was.
    void SelectFindFirst(const std::function<bool(const T&)>& finder) {
        for (int i = 0; i < size(); ++i) {
            if (finder(list[i])) return SelectAt(i);
        }
        SetCurrent(T{});
    }
    void SelectFindLast(const std::function<bool(const T&)>& finder) {
        for (int i = size() - 1; i >= 0; --i) {
            if (finder(list[i])) return SelectAt(i);
        }
        SetCurrent(T{});
    }

    // Removes the value under the cursor and selects the one before it (or the new first one).
    void RemoveCurrent() {
        if (index < 0 || index >= size())
            throw std::out_of_range("ListValueSelector::RemoveCurrent: cursor " + std::to_string(index) +
                                    " is outside the list of " + std::to_string(size()));
        list.erase(list.begin() + index);
        SelectAt(std::max(index - 1, 0));
    }

    bool HasNext() const { return index < size() - 1; }
    bool HasPrev() const { return index > 0; }

    // Ends every binding: later selections reach no earlier listener.
    void ClearNotifyAndBinding() override { OnChangedValueActions.Clear(); }

private:
    int size() const { return static_cast<int>(list.size()); }

    int index = 0;
    std::vector<T>& list;
    T current{};
};

} // namespace KesUtil::ListValueSelector
