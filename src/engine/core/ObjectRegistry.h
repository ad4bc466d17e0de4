#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Component;

// The table of live objects behind Ref handles: a slot per object plus an instance id that no later
// object reuses. Destroyed objects and components are kept in a graveyard until the end of the
// frame, so pointers held by the frame's loops stay valid while their flags say "destroyed".
class ObjectRegistry {
public:
    ObjectRegistry() = default;
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;
    ~ObjectRegistry();

    GameObject* Add(std::unique_ptr<GameObject> object);
    // Copies where a live object's component slots lie, and how many, into its slot of the table:
    // called whenever the object's list of slots grows.
    void NoteComponents(const GameObject& object);
    GameObject* Resolve(std::uint32_t slot, std::uint32_t id) const {
        if (slot >= slots.size()) return nullptr;
        const detail::ObjectSlot& s = slots[slot];
        return s.id == id ? s.object : nullptr;
    }
    // The slots as handles read them (see detail::liveObjects).
    const detail::ObjectTable& table() const { return slots; }
    // Frees the object's slot (every Ref to it reads empty) and keeps its memory until EmptyGraveyard.
    void Release(GameObject* object);
    void Bury(std::unique_ptr<Component> component);
    void EmptyGraveyard();
    std::size_t liveCount() const { return slots.size() - freeSlots.size(); }

private:
    detail::ObjectTable slots;
    std::vector<std::unique_ptr<GameObject>> owned; // by slot
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
};

} // namespace engine
