#pragma once

#include "battle/attack/IAttackEffects.h"
#include "battle/attack/IAttackHit.h"
#include "battle/core/GameTime.h"
#include "battle/core/IDamaged.h"
#include "battle/unit/UnitBase.h"
#include "common/AttackKind.h"
#include "common/AttackType.h"
#include "common/CallBack.h"
#include "common/LayerName.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

class AttackPool;
class Player;

// One live attack of the battle: a shot, a swing, a shield, a charging unit, an orb or a falling
// meteor, and the base of the pooled area hits. It comes from the attack pool, is filled and
// launched by the attack manager, moved every frame by the motion the manager installs, and ends
// through ActiveOff, which runs the follow-up of its attack type and hands it back to the pool by
// hiding it. Squad attacks are on layer 6, enemy and trap attacks on layer 7.
//
// The units hit by an attack reach it through IAttackHit.
//
// Times are game time (the frame time x the game clock) unless a line says frame time. The counters
// the motions use (attackState, angle, aniCount, waitDelay, the collider's switch, the scale) are not
// reset by reuse; each motion puts them back when it ends its attack itself. Attack objects need no
// body: this engine's bodies never move by physics.
class Attack : public engine::Component, public IDamaged, public IAttackHit {
public:
    static constexpr int WallLayer = 11;

    // What the straight motions read and write every frame, together in the cache line after the
    // bases, so that a frame's move of a shot touches one line of it.
    // The motion run every frame with this attack; none: the attack stands still.
    CallBack::CallBackAttack attackFunc = nullptr;
    // Flight direction, not necessarily of length 1.
    engine::Vector3 dir;
    // Time sign of the straight motions: 1 squad shots, -1 enemy and trap shots and falling meteors.
    int upDir = 1;
    // The velocity of the last frame.
    engine::Vector3 moveDir;
    float moveSpeed = 0.0f;
    // Seconds of flight: limitDistance / moveSpeed, or as SetTarget sets it.
    float lifeTime = 0.0f;
    // Game time flown since launch.
    float moveLifeTime = 0.0f;

    // A skill shot of its owner, counted in the owner's live skill shots.
    bool isSkille = false;
    // Found on the object or a child when the component is created.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    // Where hit, destroy and splinter effects come from; set by the pool.
    engine::Ref<IAttackEffects> effectManager;
    // The trigger collider of the object.
    engine::Ref<engine::Collider2D> _collider2D;
    // In flight: from SetAttackInfo until ActiveOff. The pool hands out only objects without it.
    bool use = false;
    // Kept by the pool that made the object: the pool, the key of its list, and the object's place in
    // that list's hand-out order (AttackHandOut), which follows every change of `use`.
    engine::Ref<AttackPool> homePool;
    int homeKey = -1;
    int handOutPlace = -1;
    // Carried to the enemy hit: 1 the freeze roll; 2 and 3 set by templates; -1 after a quiet end.
    int status = 0;
    // The AttackType that made the attack; -1 once it has ended.
    int attackType = 0;
    // Set only by templates; an enemy ignores a shield-kind attack whose number is 0.
    int attackNumber = 0;
    AttackKind attackKind = AttackKind::None;
    float knockBack = 0.0f;
    // A hit does not end the attack.
    bool piercingOn = false;
    // The unit that fired it; none for system attacks and once ended.
    engine::Ref<UnitBase> attackOwner;
    // Kinds of the destroy effect shown when it is destroyed and of the area hit at each hit.
    int destroyNum = 0;
    int damageNum = 0;
    // What the end of a flight shows: 1 an area hit of damageNum, 0 the destroy effect, else nothing.
    int effectType = 0;
    // Growth of a growing shield: 3 while it grows, -3 while it shrinks.
    float multiValue = 0.0f;
    // A shield's scaling runs.
    bool onOffAttack = false;
    // The owner's attack point (its child 1), followed by swings, shields and orbits.
    engine::Ref<engine::Transform> attackPoint;
    // Swing or orbit angle in degrees, or a motion's timer.
    float angle = 0.0f;
    // Where a swing or orbit turns over (degrees), or a shield's target scale.
    float maxAngle = 0.0f;
    // Phase of a motion with several.
    int attackState = 0;
    engine::Vector3 targetPosition;
    float targetDistance = 0.0f;
    float damage = 0.0f;
    // Range in world units.
    float limitDistance = 0.0f;
    // The one accumulator of WaitDelay.
    float waitDelay = 0.0f;
    // Shots fired by a telekinesis orb.
    int aniCount = 0;
    engine::Ref<engine::Transform> target;
    // The four control points of a telekinesis orb's curve.
    std::vector<engine::Vector3> randPositions;
    // Attacks blocked by this shield-kind attack since launch.
    int shiledCount = 0;
    // The owner's tier plus skill level, for normal squad shots (the animator's "Tier" - 1).
    int tier = 0;
    // Set for enemy and trap shots only: the pool whose list of live enemy shots holds it.
    engine::Ref<AttackPool> attackPool;
    // A dashing batter's hit order still to show and its current step delay. Each batter keeps its
    // own, so two batters out at once do not take each other's steps.
    std::vector<int> randIndex;
    float skillDelay = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Attacks take no damage.
    void SetDamaged(Attack&) override {}

    // Fills the attack before launch and puts it in flight.
    void SetAttackInfo(engine::Vector3 pt, float _damage, float _moveSpeed, float _limitDistance, float _knockBack,
                       int destroyImageNum, int damageImageNum, int _updir, int _effectType);
    void SetEffect(int dgNum, int dsNum);
    void SetAttackPool(AttackPool& _attackPool);

    // Adds this frame's game time to the one accumulator; true (and the accumulator back to 0) once
    // it has reached `waitTime`.
    bool WaitDelay(float waitTime);
    // Adds `step` of game time (by default this frame's) to the time flown; true (and the time back
    // to 0) once it is past the flight time.
    bool ArriveLifeTime(float step = GameDeltaTime());
    // Aims at the transform, or without one `limitDistance` straight up: flight time, direction.
    void SetTarget(engine::Transform* _target);
    // The target's current position is the aim point; true when it is at most 0.5 away.
    bool TargetCloseDistance();
    // Towards the target lifted by one unit; straight up without one.
    engine::Vector3 GetTagetDirection() const;
    // One homing step; returns the attack's up direction.
    engine::Vector3 GetTargetPursuit();

    // What the units hit by it read.
    AttackKind GetAttackKind() const override { return attackKind; }
    int GetAttackNumber() const override { return attackNumber; }
    int GetStatus() const override { return status; }
    float GetKnockBack() const override { return knockBack; }
    bool GetPiercingOn() const override { return piercingOn; }
    UnitBase* GetAttackOwner() const override { return Owner(); }
    // A reflecting enemy takes the attack over.
    void SetAttackOwner(UnitBase* owner) override { attackOwner = owner; }
    engine::Vector3 GetUp() const override { return transform()->up(); }

    // The hit operations the units call.
    // A unit was hit at the point: the area hit shown there, the attack ended unless it pierces.
    float GetDamage(engine::Vector3 effectPosition) override;
    // The freeze roll of a Freezing shot.
    bool FreezingStatus() override;
    // Blocked by a unit: splinters for 0, then ended.
    void EffectAction(int num) override;
    // Returned by a reflecting enemy: onto `layerName`, back the way it came, faster by twice the scroll.
    void OppositeDir(LayerName layerName) override;
    // The owner's live skill shots one fewer.
    void OffSkille() override;
    // Ends the attack; status 1 = it hit something.
    void ActiveOff(int status) override;
    // The end of a falling shot's flight, with its end effect.
    void EffectActiveOff();
    // Ends quietly: no follow-up, no effect, left in the pool's list of live enemy shots.
    void SetAttackActiveOff();
    // This attack met an attack of that kind.
    void GetAttribute(AttackKind opponentAttackKind);

    // The owner, and the owner as a squad member (none when it is not one).
    UnitBase* Owner() const { return attackOwner.get(); }
    Player* SquadOwner() const;
    // Seconds to fly `distance` at `speed`; 0 at a speed of 0, so such a flight ends at once.
    static float FlightTime(float distance, float speed);
    // The field's scroll speed; the normal speed where no battle runs (the lobby's preview), which
    // has no run state.
    static float ScrollSpeed();

private:
    // Sets `use` and tells the pool that made the object.
    void SetUse(bool inFlight);
    // Step 1 of ActiveOff: the owner's live skill shots one fewer; the last telekinesis orb ends the skill.
    void LowerSkillCount();
    // The follow-up of the attack type (ActiveOff step 2).
    void FollowUp(int hitStatus);
    // Splinters of the sprite and the destroy effect at the attack (after it has ended).
    void ShowSplinter();
    void ShowDestroy();
    // An area hit of `kind` at the attack with its damage and knock-back.
    void AreaHit(int kind, int addvalue);
};
