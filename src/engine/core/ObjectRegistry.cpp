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
    for (Slot& s : slots)
        s.object.reset();
}

GameObject* ObjectRegistry::Add(std::unique_ptr<GameObject> object) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    GameObject* raw = object.get();
    raw->id_ = nextInstanceId.fetch_add(1, std::memory_order_relaxed);
    raw->slot_ = slot;
    slots[slot].object = std::move(object);
    slots[slot].id = raw->id_;
    return raw;
}

void ObjectRegistry::Release(GameObject* object) {
    Slot& s = slots[object->slot_];
    if (s.object.get() != object) return;
    deadObjects.push_back(std::move(s.object));
    s.id = 0;
    freeSlots.push_back(object->slot_);
}

void ObjectRegistry::Bury(std::unique_ptr<Component> component) {
    deadComponents.push_back(std::move(component));
}

void ObjectRegistry::EmptyGraveyard() {
    auto components = std::move(deadComponents);
    auto objects = std::move(deadObjects);
    deadComponents.clear();
    deadObjects.clear();
}

} // namespace engine
