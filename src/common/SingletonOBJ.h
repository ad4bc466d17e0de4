#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

#include <string>

// Base of the scene-component singletons: Instance() returns the live component, else the first
// active one found in the loaded scenes (or kept across loads), else a new scene object named
// "<Type>SingleObj" in the active scene carrying a fresh component. The component belongs to its
// scene object and dies with it unless the derived class keeps it alive.
template <class T>
class SingletonOBJ : public engine::Component {
public:
    // Read every frame from many places: the cached case is one liveness test.
    static T& Instance() {
        if (T* live = instance.get()) return *live;
        return FindOrCreate();
    }

private:
    static T& FindOrCreate() {
        T* found = engine::FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* holder = engine::GameObject::Create(ClassName() + "SingleObj");
            found = holder->AddComponent<T>();
        }
        instance = engine::Ref<T>(found);
        return *found;
    }

    // The class name without its namespace.
    static std::string ClassName() {
        const std::string full = engine::TypeName(typeid(T));
        const std::size_t colons = full.rfind("::");
        return colons == std::string::npos ? full : full.substr(colons + 2);
    }

    static inline engine::Ref<T> instance;
};
