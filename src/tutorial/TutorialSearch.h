#pragma once

#include "common/Item.h"
#include "ui/SimpleUI.h"

#include <memory>
#include <vector>

class HeroPopup;
class HeroSlot;
class InventoryPopup;

// The searches behind the guided tutorials' gates that look through lists: the scheduler asks one
// gate a frame for as long as its tutorial waits, which can be the whole life of an account, so
// each search reads the screens and the player state where they are and keeps the one buffer it
// needs from one call to the next.
class TutorialSearch {
public:
    // Whether the synthesis screen would find a candidate of the type (Unit or Equipment): three free
    // items of one kind and tier that still merges. The screen rebuilds its own list of candidates
    // when it opens.
    static bool MergeCandidate(ItemType type);

    // The first owned hero of the hero list in the hero screen's order (tier, then level, highest
    // first, owned first; ties as listed) that owns pieces of its weapon index, then its armour index,
    // while wearing none of that index: true with the first such piece and the hero's list position.
    // The screen's own list is left as it is.
    bool AbleWearItem(const HeroPopup& heroes, std::shared_ptr<Item>& item, int& position);

    // A normal unit that can level up: below the account level, with at least its level + 1 normal
    // scrolls.
    static bool UnitCanLevelUp(const Item& item);
    // The first inventory list position whose slot shows such a unit; -1 when none does. The list is
    // read only when the player owns such a unit and the inventory's view lists units.
    static int FirstUnitToLevel(const InventoryPopup& inventory);
    // Whether a slot of the inventory list shows such a unit, for a gate asked every turn: on the same
    // conditions it reads the list, at most SlotsPerTurn slots a call, going on from where the last
    // call stopped, so that a long list is read over a few turns; true once a slot shows one.
    bool UnitToLevelListed(const InventoryPopup& inventory);

    static constexpr std::size_t SlotsPerTurn = 200;

    // The slot component at a position of a screen's list; none for a position the list does not hold,
    // an emptied entry or one without the component.
    template <class Slot> static Slot* SlotAt(const SimpleUI& list, int position) {
        const auto& slots = list.Scrollslots();
        if (position < 0 || position >= static_cast<int>(slots.size())) return nullptr;
        const engine::Ref<engine::GameObject>& listed = slots[static_cast<std::size_t>(position)];
        return listed ? listed->GetComponent<Slot>() : nullptr;
    }
    // The last slot of a list; none for an empty list.
    template <class Slot> static Slot* LastSlot(const SimpleUI& list) {
        return SlotAt<Slot>(list, static_cast<int>(list.Scrollslots().size()) - 1);
    }

private:
    // The hero list in the hero screen's order, kept between calls.
    std::vector<const HeroSlot*> order;
    // Where the next read of the inventory list starts.
    std::size_t nextSlot = 0;
};
