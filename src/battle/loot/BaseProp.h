#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CircleCollider2D.h"

// The base of everything that lies on the battle field and scrolls towards the squad: pickups,
// caged units and NPCs, active items. Its per-frame step moves it down at the field's scroll speed
// in game time, so props stand still while the game clock is paused.
class BaseProp : public engine::Component {
public:
    // The circle collider of the object, found at creation.
    engine::Ref<engine::CircleCollider2D> _collider;

    void Awake() override;
    void Update() override;

protected:
    // position += down x game time x the field's scroll speed.
    void FieldScroll();
    bool ColliderOn() const;
    void SetColliderOn(bool on);
};
