#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/SimpleUI.h"

#include <algorithm>
#include <vector>

// A popup's list entries as the slot components they carry, and the order the lobby's hero, unit
// and equipment lists keep: a stable sort, greatest key first.
struct ListSlots {
    // The entry's component Slot; none for an emptied entry or one without it.
    template <class Slot> static Slot* Of(const engine::Ref<engine::GameObject>& listed) {
        return listed ? listed->GetComponent<Slot>() : nullptr;
    }

    // Every listed slot that carries the component, in list order.
    template <class Slot> static std::vector<Slot*> All(const SimpleUI& list) {
        std::vector<Slot*> slots;
        for (const engine::Ref<engine::GameObject>& listed : list.Scrollslots())
            if (Slot* slot = Of<Slot>(listed)) slots.push_back(slot);
        return slots;
    }

    // Orders the list by `key(const Slot&)` (any value with <, such as a tuple), greatest first; ties
    // keep the order they have, entries without the component go last. Then lays the list out again.
    template <class Slot, class Key> static void SortDescending(SimpleUI& list, Key key) {
        std::stable_sort(list.scrollslots.begin(), list.scrollslots.end(),
                         [&key](const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b) {
                             const Slot* first = Of<Slot>(a);
                             const Slot* second = Of<Slot>(b);
                             if (!first || !second) return first && !second;
                             return key(*second) < key(*first);
                         });
        list.SortScroll();
    }
};
