#pragma once

#include "battle/attack/IAttackHit.h"
#include "battle/attack/IAttackManager.h"
#include "battle/core/CommonState.h"
#include "battle/core/FieldType.h"
#include "battle/core/IDamaged.h"
#include "battle/effect/IEffectManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

#include <array>
#include <string>

// The common base of everything on the battle field that fights: the squad members, the enemies
// and the traps. It holds the alive flag, the side, the tier and level counters and the state
// number; the base operations are inert and each kind overrides what it needs.
class UnitBase : public engine::Component, public IDamaged {
public:
    static constexpr int StatCount = 5;

    // The drawn body (the unit's first child) with its animator, and the frozen body and trigger
    // collider of the unit's own object; found at creation.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::CircleCollider2D> _circleCollider;
    // The attack and effect services, handed in by the unit's pool.
    engine::Ref<IAttackManager> attackManager;
    engine::Ref<IEffectManager> effectManager;
    // The unit is not alive on the field: true until it has been set up from its table row, and
    // again from its death on.
    bool die = true;
    // 1-based number of the shot picture of the attack being fired; 0 or less for none.
    int attackImageIndex = 0;
    // A persistent attack of the unit is alive, so it does not fire again until that attack ends.
    bool onceAttack = false;
    FieldType fieldType = FieldType::Player;
    // Aim of the unit's shots; the zero vector means none.
    engine::Vector3 shootTarget;
    // Shots fired since the last reset.
    int attackCount = 0;
    int myTier = 0;
    // Level of the owned hero or unit.
    int level = 0;
    // Levels gained during the current battle.
    int addLevel = 0;
    // Levels gained from endless-mode level-ups.
    int endlessLevel = 0;
    int addSkillLevel = 0;
    // Prefix of the unit's voice clips.
    std::string soundName;
    // In UnitStat order: damage, range, attack delay, knock-back, shot speed.
    std::array<float, StatCount> applyStats{};
    CommonState commonState = CommonState::Idle;
    // The last persistent attack the unit created, so that its death can end it.
    engine::Ref<IAttackHit> lastAttack;

    // The creation step: the components found, the unit not alive.
    void Awake() override;

    void SetDamaged(Attack&) override {}
    // Plays the shot sound of attackImageIndex and returns it.
    virtual int GetAttackImage(bool isSkille);
    virtual void SetState(int) {}
    virtual void FindTarget() {}
    // Add the unit's buff part and table part of a UnitStat to the caller's running value.
    virtual void GetBuffValue(int, float&) {}
    virtual void GetDataValue(int, float&) {}
    // Writes the unit's skill shot count.
    virtual void GetStats(int&) {}
    virtual void ActiveOnElement(bool) {}
    virtual int GetIndex() const { return -1; }
    // The applied stat of a UnitStat index; 0 for an index outside them.
    virtual float GetApplyStats(int index) const;

    engine::Animator* Ani() const { return _animator.get(); }
    bool Die() const { return die; }
    void SetDieValue(bool isDie) { die = isDie; }
    FieldType MyFieldType() const { return fieldType; }
    engine::Vector3 MyPosition() const;
};
