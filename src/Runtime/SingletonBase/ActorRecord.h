#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

namespace KesUtil::SingletonBase {

// The record of one component singleton type: the live instance, and the object being made while
// its component's creation hooks run.
template <class T> struct ActorRecord {
    engine::Ref<T> instance;
    engine::GameObject* creating = nullptr;

    T* Live() const { return instance.get(); }

    // Makes a new scene object `name` with a T, records it, runs `onRecorded` and keeps the object
    // across scene loads. A read made while T's own creation hooks run gets the T being made
    // instead of starting a second creation.
    template <class OnRecorded> T* Create(const std::string& name, OnRecorded onRecorded) {
        if (creating) return creating->template GetComponent<T>();
        engine::GameObject* object = engine::GameObject::Create(name);
        creating = object;
        struct CreationEnd {
            engine::GameObject*& creating;
            ~CreationEnd() { creating = nullptr; }
        };
        T* component = nullptr;
        {
            const CreationEnd end{creating};
            component = object->template AddComponent<T>();
        }
        instance = engine::Ref<T>(component);
        onRecorded(*component);
        engine::DontDestroyOnLoad(object);
        return component;
    }
};

} // namespace KesUtil::SingletonBase
