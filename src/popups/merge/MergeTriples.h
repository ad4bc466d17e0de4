#pragma once

#include "common/Item.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

// The triples a merge-all takes, found one candidate at a time. Each triple is three free items of
// one kind and tier taken from the end of the kind's list towards its start, with the highest level
// first (the earlier of equal levels): the first of a triple is the item that is kept and gains a
// tier, the other two are consumed. The request values are four per triple: the kind index, then
// the server rows in triple order. An item is taken at most once.
class MergeTriples {
public:
    // The highest tier that still merges into the next one.
    static constexpr int TopMergeTier = 4;

    // Whether a merge may take the item: a normal unit in no party or an equipment piece nobody
    // wears, of tier 4 or lower.
    static bool Takeable(const Item& item);

    explicit MergeTriples(std::size_t candidates = 0);

    // Takes one triple of the kind and tier from `list`; false, taking nothing, when fewer than three
    // such items are left there.
    bool Take(const std::vector<std::shared_ptr<Item>>& list, int kind, int tier);

    // Complete triples taken so far.
    int Count() const { return static_cast<int>(items.size() / 3); }
    // Four values per triple, in the order taken.
    const std::vector<std::int32_t>& Values() const { return values; }
    // Three items per triple, the kept one first.
    const std::vector<std::shared_ptr<Item>>& Items() const { return items; }

private:
    std::vector<std::int32_t> values;
    std::vector<std::shared_ptr<Item>> items;
    std::unordered_set<const Item*> taken;
};
