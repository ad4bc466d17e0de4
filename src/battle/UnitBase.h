#pragma once

#include "battle/CommonState.h"
#include "battle/FieldType.h"
#include "battle/IAttackManager.h"
#include "battle/IDamaged.h"
#include "battle/IEffectManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

// The common base of everything on the battle field that fights: the squad members, the enemies
// and the traps. It holds the alive flag, the side, the tier and level counters and the state
// number; the base operations are inert and each kind overrides what it needs.
class UnitBase : public engine::Component, public IDamaged {
public:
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
    FieldType fieldType = FieldType::Player;
    // Aim of the unit's shots; the zero vector means none.
    engine::Vector3 shootTarget;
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
    CommonState commonState = CommonState::Idle;

    // The creation step: the components found, the unit not alive.
    void Awake() override;

    void SetDamaged(Attack&) override {}
    // Plays the shot sound of attackImageIndex and returns it.
    virtual int GetAttackImage(bool isSkille);
    virtual void SetState(int) {}
    virtual void FindTarget() {}
    virtual int GetIndex() const { return -1; }

    engine::Animator* Ani() const { return _animator.get(); }
    bool Die() const { return die; }
    void SetDieValue(bool isDie) { die = isDie; }
    FieldType MyFieldType() const { return fieldType; }
    engine::Vector3 MyPosition() const;
};
