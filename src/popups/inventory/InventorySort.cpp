/*
 * Orders lists of item slots by a table of passes, one row per sort type, and remembers the chosen
 * order in the save. Apply is the full path: it writes the choice if it changed, sets the caption,
 * orders the list and then has the screen lay it out. Load turns the saved number back into a sort
 * type, and both the caption and the passes come from the same table row, so they can't disagree.
 */
#include "popups/inventory/InventorySort.h"

#include "common/BaseSave.h"
#include "engine/core/Debug.h"
#include "popups/inventory/ItemSlot.h"
#include "ui/ScreenElements.h"

#include <algorithm>
#include <array>

namespace {

using SortType = InventorySort::SortType;

// A value of an item that one pass orders by.
enum class Key { Count, Type, Level, Tier };
struct Pass {
    Key key;
    bool descending;
};
struct Order {
    const char* caption;
    std::array<Pass, 4> passes;
};
// By SortType; the passes in the order they run.
constexpr std::array<Order, 3> Orders{{
    {"Rank", {{{Key::Count, true}, {Key::Type, false}, {Key::Level, true}, {Key::Tier, true}}}},
    {"Level", {{{Key::Count, true}, {Key::Type, false}, {Key::Tier, true}, {Key::Level, true}}}},
    {"Type", {{{Key::Count, true}, {Key::Tier, true}, {Key::Level, true}, {Key::Type, false}}}},
}};

// A value outside the table falls back to row 0; a negative one becomes a huge unsigned index and
// takes the same path.
const Order& OrderOf(SortType type) {
    const auto at = static_cast<std::size_t>(type);
    return Orders[at < Orders.size() ? at : 0];
}

int ValueOf(const Item& item, Key key) {
    switch (key) {
    case Key::Count:
        return item.count;
    case Key::Type:
        return static_cast<int>(item.itemType);
    case Key::Level:
        return item.level;
    case Key::Tier:
        return item.tier;
    }
    return 0;
}

} // namespace

SortType InventorySort::Load() {
    if (!BaseSave::FileExist(SaveKey)) return SortType::RateSort;
    const int stored = BaseSave::LoadBinary<int>(SaveKey);
    // The range is checked before the cast: 0 to 2 pass, while 3 or -1 gives the warning and
    // RateSort.
    if (stored < 0 || stored >= static_cast<int>(Orders.size())) {
        engine::Debug::LogWarning("Sort.sav: " + std::to_string(stored) + " names no sort order; RateSort is used");
        return SortType::RateSort;
    }
    return static_cast<SortType>(stored);
}

const char* InventorySort::CaptionWord(SortType type) {
    return OrderOf(type).caption;
}

void InventorySort::Order(std::vector<engine::Ref<engine::GameObject>>& slots, SortType type) {
    // The items are read once; the passes then move plain pairs.
    struct Entry {
        engine::Ref<engine::GameObject> slot;
        const Item* item;
    };
    std::vector<Entry> entries;
    entries.reserve(slots.size());
    for (const engine::Ref<engine::GameObject>& listed : slots) {
        const ItemSlot* slot = listed ? listed->GetComponent<ItemSlot>() : nullptr;
        entries.push_back({listed, slot ? slot->item.get() : nullptr});
    }
    // The comparison below dereferences the item, so entries without one must be moved behind the
    // sorted range first.
    const auto withItems =
        std::stable_partition(entries.begin(), entries.end(), [](const Entry& entry) { return entry.item != nullptr; });
    // Stability lets a later pass keep the earlier order among equals. Under RateSort, with A at
    // tier 3 level 1, B at tier 2 level 9 and C at tier 3 level 5, the level pass gives B, C, A
    // and the tier pass then C, A, B.
    for (const Pass& pass : OrderOf(type).passes)
        std::stable_sort(entries.begin(), withItems, [&pass](const Entry& a, const Entry& b) {
            const int first = ValueOf(*a.item, pass.key);
            const int second = ValueOf(*b.item, pass.key);
            // Descending swaps the operands instead of negating the result, so equal values still
            // compare false both ways, as the sort requires.
            return pass.descending ? second < first : first < second;
        });
    for (std::size_t i = 0; i < entries.size(); ++i)
        slots[i] = std::move(entries[i].slot);
}

void InventorySort::Apply(SimpleUI& list, SortType type, int captionText) {
    // The save is written through to the disk, which costs more than the sort itself: only a changed
    // order is written.
    const int stored = static_cast<int>(type);
    if (!BaseSave::FileExist(SaveKey) || BaseSave::LoadBinary<int>(SaveKey) != stored)
        BaseSave::SaveBinary<int>(SaveKey, stored);
    ScreenElements::SetText(list, captionText,
                            GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, CaptionWord(type)));
    Order(list.scrollslots, type);
    list.SortScroll();
}
