#pragma once

#include "common/SingletonOBJ.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <list>

// A pooled effect shown wherever a touch begins. The effects form a ring: the idle ones wait at
// the front, shown ones at the back, and each effect hides itself when done (its own wiring).
// The first instance survives scene loads; a later one destroys itself.
class TouchPool : public SingletonOBJ<TouchPool> {
public:
    static constexpr int ReadyEffects = 5;

    // Builds one more touch effect.
    engine::Template obj_Touch;
    std::list<engine::Ref<engine::GameObject>> touch_Case;

    // Hides the effect and puts it at the front.
    void Push_Touch(engine::GameObject* effect);
    // The idle front effect moved to the back, or a new one when the front is busy.
    engine::GameObject* Pop_Touch();
    engine::GameObject* Touch_Create();

    void Awake() override;
    // Its first five children become the idle effects.
    void Start() override;
    void Update() override;
};
