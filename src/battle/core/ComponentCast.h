#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <array>
#include <cstddef>
#include <typeinfo>

// GetComponent<T> for look-ups made on every contact, with the type tests remembered. A
// dynamic_cast that fails walks the class tree of the component's type and compares type names;
// an object passes several components before its T. Here each dynamic type of component is tested
// once: later look-ups pass a component whose type is known not to be a T by a scan of a short
// table, and cast only the one that is. The answer is GameObject::GetComponent<T>'s: the first
// component in slot order that is a T, or none; ForEach visits what GetComponents<T> lists, without
// making the list. The table has a fixed size (nothing is allocated); types past it are tested
// each time.
template <class T> class ComponentCast {
public:
    ComponentCast() = delete;

    static T* First(const engine::GameObject& object) {
        const int slots = object.componentSlotCount();
        for (int slot = 0; slot < slots; ++slot) {
            engine::Component* component = object.ComponentAt(slot);
            if (!component) continue;
            if (T* found = Cast(*component)) return found;
        }
        return nullptr;
    }

    // Visits each component that is a T, in slot order, among the slots the object has at the call.
    template <class Visit> static void ForEach(const engine::GameObject& object, Visit&& visit) {
        const int slots = object.componentSlotCount();
        for (int slot = 0; slot < slots; ++slot) {
            engine::Component* component = object.ComponentAt(slot);
            if (!component) continue;
            if (T* found = Cast(*component)) visit(*found);
        }
    }

    // The component as a T, or none.
    static T* Cast(engine::Component& component) {
        const std::type_info* type = &typeid(component);
        for (std::size_t i = 0; i < known; ++i)
            if (types[i].type == type) return types[i].isT ? dynamic_cast<T*>(&component) : nullptr;
        T* cast = dynamic_cast<T*>(&component);
        if (known < types.size()) types[known++] = {type, cast != nullptr};
        return cast;
    }

private:
    struct KnownType {
        const std::type_info* type = nullptr;
        bool isT = false;
    };
    static constexpr std::size_t Capacity = 32;
    static inline std::array<KnownType, Capacity> types{};
    static inline std::size_t known = 0;
};
