#include "battle/unit/UnitBase.h"

#include "common/GameStatic.h"
#include "engine/core/Transform.h"
#include "ui/SoundSystem.h"

#include <cstddef>

void UnitBase::Awake() {
    engine::Transform* body = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    _animator = body ? body->GetComponent<engine::Animator>() : nullptr;
    _spriteRenderer = body ? body->GetComponent<engine::SpriteRenderer>() : nullptr;
    _rigidbody2D = GetComponent<engine::Rigidbody2D>();
    _circleCollider = GetComponent<engine::CircleCollider2D>();
    die = true;
}

int UnitBase::GetAttackImage(bool) {
    if (attackImageIndex <= 0) return attackImageIndex;
    const auto sounds = GameStatic::effectSoundNames.find(EffectSoundTypes::AttackSound);
    const int count = sounds == GameStatic::effectSoundNames.end() ? 0 : static_cast<int>(sounds->second.size());
    // An index at or past the end of the list plays "x", which names no sound. A squad fires many
    // shots of a kind in a frame: they sound as one, like hits.
    SoundSystem::Instance().PlayHitSound(
        attackImageIndex < count ? sounds->second[static_cast<std::size_t>(attackImageIndex - 1)] : std::string("x"),
        MyPosition());
    return attackImageIndex;
}

float UnitBase::GetApplyStats(int index) const {
    return index >= 0 && index < StatCount ? applyStats[static_cast<std::size_t>(index)] : 0.0f;
}

engine::Vector3 UnitBase::MyPosition() const {
    return transform()->position();
}
