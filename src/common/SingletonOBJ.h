#pragma once

#include "common/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

// Base of the scene-component singletons: Instance() returns the live component, else the first
// active one found in the loaded scenes (or kept across loads), else a new scene object named
// "<Type>SingleObj" in the active scene carrying a fresh component. The component belongs to its
// scene object and dies with it unless the derived class keeps it alive.
template <class T> class SingletonOBJ : public engine::Component {
public:
    // Read every frame from many places: the cached case is one liveness test.
    static T& Instance() {
        if (T* live = instance.get()) return *live;
        return FindOrCreate();
    }

protected:
    // For the singletons kept across scenes, from their creation hook: alone among the loaded
    // scenes, the object survives scene loads; otherwise it removes itself (so two made together
    // both go, and a later one leaves the first in place).
    void KeepIfOnlyInstance() {
        if (engine::FindObjectsOfType<T>().size() == 1) {
            engine::DontDestroyOnLoad(gameObject());
        } else {
            engine::Destroy(gameObject());
        }
    }

private:
    static T& FindOrCreate() {
        T* found = engine::FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* holder = engine::GameObject::Create(ClassName<T>() + "SingleObj");
            found = holder->AddComponent<T>();
        }
        instance = engine::Ref<T>(found);
        return *found;
    }

    static inline engine::Ref<T> instance;
};
