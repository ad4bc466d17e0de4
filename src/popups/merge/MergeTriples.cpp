/*
 * Builds the list of triples for a merge-all out of item lists the caller passes in. Take searches
 * one list for a kind and tier, asks Takeable about each candidate, and appends to the request
 * values and the item list together, so both stay in the same order. The set of taken items
 * carries over between calls, so repeated calls on one list yield different triples.
 */
#include "popups/merge/MergeTriples.h"

#include <array>
#include <utility>

bool MergeTriples::Takeable(const Item& item) {
    if (item.tier > TopMergeTier) return false;
    switch (item.itemType) {
    case ItemType::Unit:
        return item.slotPlusValues() == CommonStatusInfo::NoPartyValue;
    case ItemType::Equipment:
        return item.useState == -1;
    default:
        return false;
    }
}

MergeTriples::MergeTriples(std::size_t candidates) {
    values.reserve(candidates * 4);
    items.reserve(candidates * 3);
    taken.reserve(candidates * 3);
}

bool MergeTriples::Take(const std::vector<std::shared_ptr<Item>>& list, int kind, int tier) {
    std::array<std::shared_ptr<Item>, 3> triple;
    std::size_t found = 0;
    for (auto it = list.rbegin(); it != list.rend() && found < triple.size(); ++it) {
        const std::shared_ptr<Item>& item = *it;
        if (item && item->tier == tier && Takeable(*item) && !taken.contains(item.get())) triple[found++] = item;
    }
    // Nothing has been recorded yet, so a failed search leaves the earlier triples untouched.
    if (found < triple.size()) return false;
    // The highest level is kept; of equal levels the one taken first.
    std::size_t kept = triple[1]->level > triple[0]->level ? 1 : 0;
    // Levels 5, 7, 7 in the order found keep index 1, because the comparison is strict; the swap
    // then gives 7, 5, 7.
    if (triple[2]->level > triple[kept]->level) kept = 2;
    std::swap(triple[0], triple[kept]);
    values.push_back(kind);
    for (const std::shared_ptr<Item>& item : triple) {
        values.push_back(item->severTableIndex);
        taken.insert(item.get());
        items.push_back(item);
    }
    return true;
}
