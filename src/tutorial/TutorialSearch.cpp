/*
 * Answers, from the player's owned items and the popups' slot lists, whether there is something to
 * merge, wear or level up. The merge search counts owned items directly, while the wear search
 * sorts the hero slots into a member buffer and tests the heroes in that order. The searches for a
 * unit to level first ask the owned items and read the slots only when that answer is yes.
 * UnitToLevelListed keeps a cursor between calls, so its "no" covers only the slots read in that
 * call.
 */
#include "tutorial/TutorialSearch.h"

#include "common/UserData.h"
#include "popups/hero/HeroPopup.h"
#include "popups/hero/HeroSlot.h"
#include "popups/inventory/InventoryPopup.h"
#include "popups/inventory/ItemSlot.h"
#include "popups/merge/MergePopup.h"
#include "popups/merge/MergeTriples.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

// The hero screen's order: tier, then level, highest first, then owned before not owned.
std::tuple<int, int, bool> OrderKey(const HeroSlot& slot) {
    // A slot without a hero gets tier -1, which puts it behind every hero of tier 0 or more. True
    // compares greater than false, so at equal tier and level the owned hero leads.
    const Unit* hero = slot.unit.get();
    return hero ? std::tuple(hero->tier, hero->level, hero->isOwn) : std::tuple(-1, -1, false);
}

// The owned pieces of an equipment index, without the log of a missing list: the search runs every
// turn of the scheduler.
const UserData::ItemList* Pieces(const UserData& data, int index) {
    // The result points into the player's own data and is null when no equipment, or none of this
    // index, is listed. An empty list is still returned, so the caller tests for that too.
    const auto lists = data.ownItemList.find(ItemType::Equipment);
    if (lists == data.ownItemList.end()) return nullptr;
    const auto list = lists->second.find(index);
    return list == lists->second.end() ? nullptr : &list->second;
}

// The use state is compared with this hero's index, so a piece that another hero wears does not
// count here.
bool WearsOne(const UserData::ItemList& pieces, int heroIndex) {
    for (const std::shared_ptr<Item>& piece : pieces)
        if (piece && piece->useState == heroIndex) return true;
    return false;
}

// Stops at the first unit that can level up, so only a "no" costs a pass over all owned units.
bool OwnsUnitToLevel() {
    const auto& owned = UserData::Instance().ownItemList;
    const auto units = owned.find(ItemType::Unit);
    if (units == owned.end()) return false;
    for (const auto& [kind, items] : units->second)
        for (const std::shared_ptr<Item>& item : items)
            if (item && TutorialSearch::UnitCanLevelUp(*item)) return true;
    return false;
}

// The two views without units are named, so any other view value counts as listing units.
bool ListsUnits(const InventoryPopup& inventory) {
    return inventory.currentInventory != InventoryView::Equipment && inventory.currentInventory != InventoryView::ETC;
}

bool ShowsUnitToLevel(const engine::Ref<engine::GameObject>& listed) {
    const ItemSlot* slot = listed ? listed->GetComponent<ItemSlot>() : nullptr;
    return slot && slot->item && TutorialSearch::UnitCanLevelUp(*slot->item);
}

} // namespace

bool TutorialSearch::MergeCandidate(ItemType type) {
    const auto& owned = UserData::Instance().ownItemList;
    const auto kinds = owned.find(type);
    if (kinds == owned.end()) return false;
    // The synthesis screen's grid of kinds by tiers.
    std::array<std::array<int, MergePopup::GridTiers>, MergePopup::GridKinds> counts{};
    for (const auto& [kind, items] : kinds->second) {
        // The kind is the row index of the counts, so a kind outside the grid is skipped with all
        // its items.
        if (kind < 0 || kind >= MergePopup::GridKinds) continue;
        for (const std::shared_ptr<Item>& item : items) {
            if (!item || item->tier < 0 || !MergeTriples::Takeable(*item)) continue;
            if (++counts[static_cast<std::size_t>(kind)][static_cast<std::size_t>(item->tier)] == 3) return true;
        }
    }
    return false;
}

bool TutorialSearch::AbleWearItem(const HeroPopup& heroes, std::shared_ptr<Item>& item, int& position) {
    // A stable insertion sort, greatest first, of the list as it stands (12 heroes at most).
    order.clear();
    for (const engine::Ref<engine::GameObject>& listed : heroes.Scrollslots()) {
        const HeroSlot* slot = listed ? listed->GetComponent<HeroSlot>() : nullptr;
        if (!slot) continue;
        order.push_back(slot);
        // The strict comparison leaves equal keys as listed. With (3,4) and (2,9) in the buffer, a
        // new (3,1) passes (2,9) and stops behind (3,4).
        for (std::size_t i = order.size() - 1; i > 0 && OrderKey(*order[i - 1]) < OrderKey(*order[i]); --i)
            std::swap(order[i - 1], order[i]);
    }
    const UserData& data = UserData::Instance();
    for (std::size_t at = 0; at < order.size(); ++at) {
        const Unit* hero = order[at]->unit.get();
        if (!hero || !hero->isOwn) continue;
        const PlayerData* row = HeroSlot::PlayerRow(*hero);
        if (!row) continue;
        for (int index : {row->useAbleAttItemIndex, row->useAbleDefItemIndex}) {
            const UserData::ItemList* pieces = Pieces(data, index);
            if (pieces && !pieces->empty() && !WearsOne(*pieces, hero->index)) {
                item = pieces->front();
                // The position counts in the sorted buffer, where entries without a hero slot were
                // left out, not in Scrollslots.
                position = static_cast<int>(at);
                return true;
            }
        }
    }
    // Both outputs are overwritten on failure, so the caller never keeps the piece of an earlier
    // success.
    item = nullptr;
    position = -1;
    return false;
}

// The level test is strict: at account level 10 a unit of level 9 passes and one of level 10 does
// not.
bool TutorialSearch::UnitCanLevelUp(const Item& item) {
    return item.itemType == ItemType::Unit && item.level < UserData::Instance().UserLevel() && item.isLevelUp();
}

// A slot shows an owned item, and the views of equipment and materials list no unit: the cheap answer
// of nearly every turn of the scheduler, without a look at the slot objects.
int TutorialSearch::FirstUnitToLevel(const InventoryPopup& inventory) {
    if (!ListsUnits(inventory) || !OwnsUnitToLevel()) return -1;
    const auto& slots = inventory.Scrollslots();
    for (std::size_t at = 0; at < slots.size(); ++at)
        if (ShowsUnitToLevel(slots[at])) return static_cast<int>(at);
    return -1;
}

bool TutorialSearch::UnitToLevelListed(const InventoryPopup& inventory) {
    if (!ListsUnits(inventory) || !OwnsUnitToLevel()) {
        // The cursor goes back to the front, so the next search that may read the list starts with
        // its first slot.
        nextSlot = 0;
        return false;
    }
    const auto& slots = inventory.Scrollslots();
    // Wraps after a full pass or when the list has shrunk. With 450 slots the calls read 0 to 199,
    // 200 to 399 and 400 to 449, and the fourth starts at 0 again.
    if (nextSlot >= slots.size()) nextSlot = 0;
    const std::size_t end = std::min(slots.size(), nextSlot + SlotsPerTurn);
    for (std::size_t at = nextSlot; at < end; ++at)
        if (ShowsUnitToLevel(slots[at])) {
            nextSlot = 0;
            return true;
        }
    nextSlot = end;
    return false;
}
