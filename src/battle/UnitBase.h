#pragma once

#include "battle/CommonState.h"
#include "battle/FieldType.h"
#include "battle/IDamaged.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

// The common base of everything on the battle field that fights: the squad members, the enemies
// and the traps. It holds the alive flag, the side, the tier and level counters and the state
// number; the base operations are inert and each kind overrides what it needs.
class UnitBase : public engine::Component, public IDamaged {
public:
    // The unit is not alive on the field: true until it has been set up from its table row, and
    // again from its death on.
    bool die = true;
    FieldType fieldType = FieldType::Player;
    int myTier = 0;
    // Level of the owned hero or unit.
    int level = 0;
    // Levels gained during the current battle.
    int addLevel = 0;
    // Levels gained from endless-mode level-ups.
    int endlessLevel = 0;
    int addSkillLevel = 0;
    CommonState commonState = CommonState::Idle;

    void SetDamaged(Attack&) override {}

    bool Die() const { return die; }
    void SetDieValue(bool isDie) { die = isDie; }
    FieldType MyFieldType() const { return fieldType; }
    engine::Vector3 MyPosition() const;
};
