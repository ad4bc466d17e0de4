/*
 * Keeps the slot table that handles read in step with who owns each object. Add assigns a slot and
 * a fresh id, Release empties the slot and moves the object to the graveyard, and EmptyGraveyard
 * frees what has gathered there. The vectors slots and owned run in parallel, indexed by the same
 * slot.
 */
#include "engine/core/ObjectRegistry.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Ids are unique across engines too, so a Ref kept from an earlier world reads empty.
std::atomic<std::uint32_t> nextInstanceId{1};

} // namespace

ObjectRegistry::~ObjectRegistry() {
    deadComponents.clear();
    deadObjects.clear();
    for (std::size_t i = 0; i < owned.size(); ++i) {
        // Cleared before the object dies, so a lookup from its destructor finds nothing.
        slots[i] = {};
        owned[i].reset();
    }
}

GameObject* ObjectRegistry::Add(std::unique_ptr<GameObject> object) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
        owned.emplace_back();
    }
    GameObject* raw = object.get();
    // Slots are reused but ids are not: after slot 3 passes from id 7 to id 12, a handle with 3
    // and 7 resolves to null.
    raw->id_ = nextInstanceId.fetch_add(1, std::memory_order_relaxed);
    raw->slot_ = slot;
    owned[slot] = std::move(object);
    slots[slot] = {raw, nullptr, 0, raw->id_};
    NoteComponents(*raw);
    return raw;
}

void ObjectRegistry::NoteComponents(const GameObject& object) {
    const std::uint32_t slot = object.slot_;
    // Ignores an object that does not hold its slot, such as one not yet added or already
    // released.
    if (slot >= slots.size() || slots[slot].object != &object) return;
    slots[slot].components = object.components_.data();
    slots[slot].componentCount = static_cast<std::uint32_t>(object.components_.size());
}

void ObjectRegistry::Release(GameObject* object) {
    const std::uint32_t slot = object->slot_;
    if (slots[slot].object != object) return;
    deadObjects.push_back(std::move(owned[slot]));
    slots[slot] = {};
    freeSlots.push_back(object->slot_);
}

void ObjectRegistry::Bury(std::unique_ptr<Component> component) {
    deadComponents.push_back(std::move(component));
}

void ObjectRegistry::EmptyGraveyard() {
    // Moved to locals first, so anything a destructor buries goes into the member lists and waits
    // for the next call.
    auto components = std::move(deadComponents);
    auto objects = std::move(deadObjects);
    deadComponents.clear();
    deadObjects.clear();
}

} // namespace engine
