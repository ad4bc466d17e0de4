#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Component;

namespace detail {
// While a live object is being copied, maps each source object's instance id to its copy, so that
// the copy constructor of a Ref inside the copied components points into the copy.
using CloneMap = std::unordered_map<std::uint32_t, GameObject*>;
extern thread_local const CloneMap* activeCloneMap;

// One slot of the table of live objects (kept by ObjectRegistry), as handles read it: the object,
// where its component slots lie and how many there are, and its instance id; a free slot has no
// object, no components and id 0, which no handle to an object holds. The slots' place and count
// are copied here whenever the object's list of slots grows, so that a handle to a component reads
// the table and the slots, not the object between them.
struct ObjectSlot {
    GameObject* object = nullptr;
    const std::unique_ptr<Component>* components = nullptr;
    std::uint32_t componentCount = 0;
    std::uint32_t id = 0;
};
using ObjectTable = std::vector<ObjectSlot>;

// The current engine's table of live objects; an empty table when there is no engine or while the
// current one tears its objects down. Kept in step with Engine's current engine, so that a handle's
// look-up is a few loads inline instead of a walk from the engine.
extern const ObjectTable noObjects;
extern std::atomic<const ObjectTable*> liveObjects;
} // namespace detail

// The untyped part of a Ref: the object's table slot and instance id (which no later object reuses)
// plus the component's slot on that object (-1 for the object itself).
class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& other) : slot(other.slot), id(other.id), componentSlot(other.componentSlot) {
        if (detail::activeCloneMap && id != 0) Remap();
    }
    RefBase& operator=(const RefBase& other) = default;

    // The referenced object, or nullptr once it is destroyed.
    GameObject* object() const {
        const detail::ObjectSlot* s = Find();
        return s ? s->object : nullptr;
    }
    // The referenced component, or nullptr once it or its object is destroyed. The component slot
    // -1 (a handle to an object) reads as past the end.
    Component* component() const {
        const detail::ObjectSlot* s = Find();
        if (!s) return nullptr;
        const auto at = static_cast<std::size_t>(static_cast<std::uint32_t>(componentSlot));
        return at < s->componentCount ? s->components[at].get() : nullptr;
    }

protected:
    void BindObject(const GameObject* object);
    void BindComponent(const Component* component);

private:
    // The live slot the handle names, or null when its object is gone (its slot freed or reused:
    // a slot whose id matches holds its live object).
    const detail::ObjectSlot* Find() const {
        const detail::ObjectTable& table = *detail::liveObjects.load(std::memory_order_acquire);
        if (slot >= table.size()) return nullptr;
        const detail::ObjectSlot& s = table[slot];
        return s.id == id ? &s : nullptr;
    }
    void Remap();

    std::uint32_t slot = 0;
    std::uint32_t id = 0;
    std::int32_t componentSlot = -1;
};

// A handle to a game object or component that reads as empty once its target is destroyed. Keep
// these, never raw pointers, across frames.
template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (!target) return;
        if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) {
            BindObject(target);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            BindComponent(target);
        } else {
            BindComponent(dynamic_cast<const Component*>(target));
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) : RefBase(other) {}

    T* get() const {
        if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) {
            return object();
        } else if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(component());
        } else {
            return dynamic_cast<T*>(component());
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator!=(const Ref& a, const Ref& b) { return !(a == b); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator!=(const Ref& a, const T* b) { return a.get() != b; }
};

} // namespace engine
