/*
 * Moves a field prop down at the run's scroll speed and gives guarded access to its circle
 * collider.
 */
#include "battle/loot/BaseProp.h"

#include "battle/flow/InGameData.h"
#include "common/MyTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void BaseProp::Awake() {
    _collider = GetComponent<engine::CircleCollider2D>();
}

void BaseProp::Update() {
    FieldScroll();
}

void BaseProp::FieldScroll() {
    // Scaled by game time, so a time scale of 0 holds the prop still.
    const float step = engine::Time::deltaTime() * MyTime::TimeScale() * InGameData::Instance().scrollSpeed;
    transform()->SetPosition(transform()->position() + engine::Vector3::down * step);
}

bool BaseProp::ColliderOn() const {
    // A prop without a collider reads as off.
    return _collider && _collider->enabled();
}

void BaseProp::SetColliderOn(bool on) {
    if (_collider) _collider->SetEnabled(on);
}
