#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// The live component of the loaded scenes that is (or implements) T, or none. The battle's parts
// reach their neighbours through it, so a battle runs with a neighbour absent; the find is kept
// until its object goes.
template <class T> class SceneLink {
public:
    SceneLink() = delete;

    static T* Find() {
        if (T* live = cached.get()) return live;
        cached = engine::Ref<T>(engine::FindObjectOfType<T>());
        return cached.get();
    }

private:
    static inline engine::Ref<T> cached;
};
