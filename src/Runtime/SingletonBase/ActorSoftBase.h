#pragma once

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace KesUtil::SingletonBase {

// Base of component singletons placed in a scene: each T records itself as the instance when it
// is created, the last one created winning. A read before any T was created warns once and makes
// a stand-in object "TemporarySingleton", which stays alive after the scene's T takes over. Once
// that has happened, a read while no live T is recorded (its scene unloaded) returns nothing.
template <class T> class ActorSoftBase : public engine::Component {
public:
    static T* Instance() {
        if (T* live = instance.get()) return live;
        if (isInit) return nullptr;
        engine::Debug::LogWarning("Need Config Script Execution Order for Singleton");
        isInit = true;
        engine::GameObject* object = engine::GameObject::Create("TemporarySingleton");
        T* component = object->template AddComponent<T>();
        instance = engine::Ref<T>(component);
        engine::DontDestroyOnLoad(object);
        return component;
    }

protected:
    static void SetInstance(T* value) { instance = engine::Ref<T>(value); }

    void Awake() override { OnActorStart(); }

    // The creation hook: records this component. A derived type with creation-time work of its
    // own calls this first.
    virtual void OnActorStart() { instance = engine::Ref<T>(static_cast<T*>(this)); }

private:
    static inline engine::Ref<T> instance;
    static inline bool isInit = false;
};

} // namespace KesUtil::SingletonBase
