#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>

namespace engine {

class GameObject;
class Component;

namespace detail {
// While a live object is being copied, maps each source object's instance id to its copy, so that
// the copy constructor of a Ref inside the copied components points into the copy.
using CloneMap = std::unordered_map<std::uint32_t, GameObject*>;
extern thread_local const CloneMap* activeCloneMap;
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
    GameObject* object() const;
    // The referenced component, or nullptr once it or its object is destroyed.
    Component* component() const;

protected:
    void BindObject(const GameObject* object);
    void BindComponent(const Component* component);

private:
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
