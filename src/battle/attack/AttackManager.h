#pragma once

#include "battle/attack/IAttackManager.h"
#include "common/AttackType.h"
#include "common/CallBack.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

#include <vector>

class Attack;
class AttackPool;
class CircleAttackManager;
class EmberAttackManager;
class MultiAttackManager;
class UnitBase;

// The one entry through which every squad unit, skill, enemy and trap attacks. SetAttack turns an
// attack type (its row of AttackTypeTable) into one shot, a fan, a timed salvo, a member of an attack
// group or nothing: it takes the objects from the pool, fills them from the unit's stats and rows and
// the squad's buffs, gives them their motion and launches them. It also launches ownerless system
// attacks and tells the squad which types fire once and stay out.
//
// A squad member's shots take its applied stats, its player or skill row, its squad manager's timed
// power and range and the squad buffs; an enemy's or a trap's take their row.
class AttackManager : public engine::Component, public IAttackManager {
public:
    engine::Ref<AttackPool> attackPool;
    engine::Ref<EmberAttackManager> emberAttackManager;
    engine::Ref<CircleAttackManager> circleAttackManager;
    engine::Ref<MultiAttackManager> multiAttackManager;
    // The types that fire once and stay out: their unit fires no more until the attack clears it.
    std::vector<AttackType> onceAttackList;

    void Awake() override;

    // Fires the type for the unit: `isEnemy` for enemies and traps, `isSkille` for a squad skill.
    void SetAttack(AttackType attackType, UnitBase& unit, bool isEnemy, bool isSkille) override;
    bool CheckOnceAttack(int attackType) const override;
    // One shot with the unit's image in `dir`; none when the pool gives none.
    Attack* CreateAttack(AttackType attackType, UnitBase& unit, engine::Vector3 dir, bool isEnemy, bool isSkille);
    // One shot with a given image at a given point (no shot sound): the telekinesis orbs' shots.
    Attack* CreateAttack(AttackType attackType, int attackImageIndex, UnitBase& unit, engine::Vector3 position,
                         engine::Vector3 dir, bool isEnemy, bool isSkille);
    // The salvo: `maxCount` shots (at least one), the first after `waitDelay` of game time, each next
    // wait 90 % of the last. An enemy's salvo stops when it leaves its attack state; `callBack` runs
    // at the end.
    engine::Routine CreateAttack(AttackType attackType, engine::Ref<UnitBase> unit, bool isEnemy, int dirType,
                                 float waitDelay, int maxCount, bool isSkille, CallBack::CallBackVoid callBack);
    // 1: a random spread (x in [-0.1, 0.1]); otherwise straight up.
    static engine::Vector3 GetDirType(int type);
    // Fill an attack from a squad unit's stats, rows and buffs, and from an enemy's or trap's row.
    void SetAttackInfo(Attack& attack, UnitBase& player, bool isSkille);
    void SetAttackInfo(Attack& attack, UnitBase& unit);
    // The motion of a moving area hit; style 0 first lays it with the waiting embers.
    void SetAttackFunc(int attackStyle, Attack& attack, AttackType attackType);
    // An ownerless squad-side attack of kind Invincibility (the horn's volley); `_length` in world
    // units.
    void CreateSystemAttack(AttackType attackType, int attackImageIndex, engine::Vector3 position, engine::Vector3 dir,
                            float _damage, float _moveSpeed, float _length, float _knockBack, int _destroyEffect,
                            int _damagedEffect) override;

private:
    // Owner, type, direction and facing of a shot about to be filled.
    static void Aim(Attack& attack, AttackType attackType, UnitBase& unit, engine::Vector3 dir);
    // Filled for its side and put on its side's layer.
    void Fill(Attack& attack, UnitBase& unit, bool isEnemy, bool isSkille);
    // The motion set-up and the object shown.
    static void Launch(Attack& attack, AttackType attackType);
    // The squad detail of the type (it may move the start, turn the shot or join a group).
    void ApplyDetail(Attack& attack, UnitBase& player, engine::Vector3& start, int& upDir, int& effectType);
    void SetSalvo(AttackType attackType, UnitBase& unit, bool isEnemy, bool isSkille);
};
