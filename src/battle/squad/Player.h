#pragma once

#include "battle/attack/IBuffSystem.h"
#include "battle/core/StateMachine.h"
#include "battle/squad/ISquadContact.h"
#include "battle/squad/PlayerState.h"
#include "battle/squad/SquadRows.h"
#include "battle/unit/UnitBase.h"
#include "common/CommonStatusInfo.h"
#include "common/Item.h"
#include "common/PlayerData.h"
#include "common/SkillData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"

#include <array>
#include <memory>
#include <vector>

class InGameData;
class PlayerManager;
class UnitSynergy;

// One member of the squad: a hero (player index below 1000, the hero's index) or a normal unit
// (1000 + the unit's index). A pooled object set up from its player row each time it joins. Every
// frame it runs its state, counts its attack and skill timers in sixtieths of a second and fires
// through the attack service, recharges its armour's shield and counts down its protection after
// joining. It has no health: a hit that invincibility, evasion or a shield charge does not absorb
// takes it out of the squad.
class Player : public UnitBase, public ISquadContact {
public:
    static constexpr int HeroIndexLimit = 1000;
    // Seconds of protection after joining.
    static constexpr float InvincibilityLength = 2.0f;
    // Above this local height a unit leaving the squad falls.
    static constexpr float LeaveHeight = 11.0f;
    static constexpr int KillZoneLayer = 11;

    // Factor of the formation chase.
    float arriveSpeed = 1.0f;
    std::unique_ptr<StateMachine<Player>> stateMachine;
    // The squad states, shared by every unit of the pool.
    std::shared_ptr<PlayerState> playerState;
    // The unit's own copy of its player row.
    PlayerData playerData;
    // A hero's skill row (the table's own); none for a normal unit.
    std::shared_ptr<SkillData> skillData;
    float attackDelay = 0.0f;
    float skilleDelay = 0.0f;
    // The unit charges and fires its skill.
    bool isSkille = false;
    engine::Ref<IBuffSystem> buffSystem;
    // Worn armour kind: -1 none, 0 battery shield, 1 evasion, 2 shield.
    int isWearItem = -1;
    int shiled = 0;
    // Evasion value; -1 for none.
    float evasionPercentage = -1.0f;
    // Seconds between battery-shield recharges; -1 for none.
    float shiledBatteryTime = -1.0f;
    float shiledBatteryDelay = 0.0f;
    // Caster marks of the speed, range and damage buffs.
    std::vector<engine::Ref<engine::GameObject>> buffCasterEffects;
    // Effects of buffs and cards 1 to 7 (element = number - 1).
    std::vector<engine::Ref<engine::GameObject>> buffEffects;
    // Effects of the synergy states 0 and 1.
    std::vector<engine::Ref<engine::GameObject>> synergyEffects;
    // 0 battery shield, 1 to 3 shield charge marks, 4 evasion flash.
    std::vector<engine::Ref<engine::GameObject>> equipmentEffects;
    // Which synergy effects are on: 1 is the dash over-use penalty.
    std::array<bool, 2> synergeState{};
    // Flash shown on an enemy that this unit's dash knocks back.
    engine::Ref<engine::GameObject> knockBackEffect;
    // Dust while dash-invincible or leaving the squad.
    engine::Ref<engine::ParticleSystem> dustEffect;
    engine::Ref<engine::ParticleSystem> lvUpEffect;
    engine::Ref<engine::ParticleSystem> tierUpEffect;
    engine::Ref<engine::ParticleSystem> resurrectionEffect;
    engine::Ref<engine::ParticleSystem> shieldOffEffect;
    // Mark of the free revival granted at the stage start.
    engine::Ref<engine::GameObject> firstEnterBuf;
    // Multipliers of damage, attack delay, skill delay and range; the combo's attack-speed steps
    // write the two delays.
    float synergyDamage = 1.0f;
    float synergyAttackDelay = 1.0f;
    float synergySkilleDelay = 1.0f;
    float synergyAttackLength = 1.0f;
    engine::Ref<UnitSynergy> unitSynergy;
    // The skill gauge above the unit and its fill, made by the pool on the battle canvas.
    engine::Ref<engine::GameObject> gauge;
    engine::Ref<engine::Image> bar;
    // The unit is leaving the squad (drifting up the field).
    bool leaveTeam = false;
    // Skill delay from the skill row, shortened for some skill types.
    float skillDelayTime = 0.0f;
    // Most skill shots alive at once, and those alive (the attack service counts them).
    int bulletMaxCount = 0;
    int skilleCount = 0;
    // Seconds since the last attack voice and the gap before the next; the same for skill voices.
    float generalAttackSoundDelay = 0.0f;
    float randAttackSound = 0.0f;
    float skillAttackSoundDelay = 0.0f;
    float randSkillAttackSound = 0.0f;
    engine::Ref<InGameData> inGameData;
    // The unit has a free revival.
    bool resurrection = false;
    // Timer speed factor: 2 in season stages, else 1.
    float fastAttack = 1.0f;
    // Mark of dash invincibility.
    engine::Ref<engine::GameObject> invincibleEffect;
    // Damage-per-second estimate; the squad list and the revival choices order by it.
    float dps = 0.0f;
    // A hero's equipped weapon and armour; none for normal units.
    std::shared_ptr<Item> weapon;
    std::shared_ptr<Item> armor;
    // Dash invincibility.
    bool isInvincible = false;
    // The unit takes no damage at all.
    bool specialInvincible = false;
    // A held skill runs (the attack service sets and clears it).
    bool isUsingSkill = false;
    // The protection after joining: elapsed, length, running.
    float invincibilityDelay = 0.0f;
    float invincibilityTime = 0.0f;
    bool isInvincibility = false;
    // The squad manager the unit serves; none in the lobby preview.
    engine::Ref<PlayerManager> playerManager;

    // Creation: a state machine of its own, the run state; a squad-side unit.
    void Awake() override;
    // First activation: idle, without running the idle state's start, unless a state was set since
    // the unit was made.
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // ---- Unit base operations ----
    int GetAttackImage(bool isSkille) override;
    // -3 run, -2 death, -1 idle; other numbers do nothing.
    void SetState(int state) override;
    void GetBuffValue(int index, float& value) override;
    void GetDataValue(int index, float& value) override;
    void GetStats(int& value) override { value = bulletMaxCount; }
    void ActiveOnElement(bool isActive) override;
    int GetIndex() const override { return playerData.playerIndex; }
    float GetApplyStats(int index) const override;

    // ---- Set-up and stats ----
    // Set-up from a player row, after the squad manager has set the tier, the level and a hero's
    // skill row. Level, weapon and armour are left as they are.
    void SetData(const PlayerData& data);
    // A reused object joining by kind starts clean: no level, gained levels, weapon, armour, shield
    // or free revival of its earlier use.
    void StartClean();
    // A hero's skill row, then the set-up from the player row.
    void SetData(const SquadRows& rows);
    // An owned hero or unit: its tier and level, the set-up from its rows, and its worn equipment
    // (a weapon is stored, and counts, only together with an armour).
    void SetOwned(const CommonStatusInfo& unit, const SquadRows& rows);
    // The unit's own entry of the animation sets by normal-unit index and by hero index; none when
    // the list is short.
    using AnimationSets = std::vector<std::shared_ptr<const engine::AnimatorController>>;
    std::shared_ptr<const engine::AnimatorController> AnimationSet(const AnimationSets& normal,
                                                                   const AnimationSets& hero) const;
    // What follows every set-up: the stats, the animation set, the unit's share of a squad buff.
    void SettleIn(std::shared_ptr<const engine::AnimatorController> controller);
    void SetApplyStats();
    void SetSkill();
    float SetDPS() const;
    // Stores both pieces; with an armour, its ability.
    void SetItemAbility(std::shared_ptr<Item> itemWeapon, std::shared_ptr<Item> itemArmor);
    // The animation set of the unit's kind. This engine's clips carry no pictures, so the drawn body
    // also takes the kind's icon from the sprite lookup.
    void SetPlayer(std::shared_ptr<const engine::AnimatorController> controller);

    // ---- Hits and leaving ----
    // A shot touched the unit.
    void SetDamaged(IAttackHit& attack);
    using UnitBase::SetDamaged;
    // Body contact with an enemy or a trap: 0 absorbed or nothing, 1 the unit fell, 2 hit while
    // dash-invincible.
    int SetDamaged(UnitBase& enemy) override;
    engine::GameObject* KnockBackEffect() const override { return knockBackEffect.get(); }
    // The unit leaves the field; a merge leaves without falling.
    void SetDie(bool isMerge);
    // Leaves the squad up the field (the squad drops its weakest unit beyond ten this way).
    void BreakawayArmy();
    // Hidden when `isOff` or once below the field.
    void ActiveOff(bool isOff);

    // ---- Effects and protection ----
    void SetInvincible(bool isOn);
    // The protection after joining: 2 s from now.
    void SetInvincibility();
    // At least one charge afterwards.
    void AddShield(int value);
    // 1 speed, 2 range, 3 damage buff (with the caster mark of a unit of that buff type); 4 to 7 the
    // card effects.
    void BuffEffect(int num, bool on);
    // The synergy state; its effect object is switched only when the state changes.
    void SynergyEffect(int synergyType, bool isActive);
    void SetGaugeBar(float maxTime, float time);

    // ---- Movement and skill ----
    // One frame of movement; the vertical part scales with the field's scroll speed.
    void MoveMent(engine::Vector3 dir);
    // Fires the skill at once (a hero that joins).
    void PlaySkill();

    bool IsHero() const { return playerData.playerIndex < HeroIndexLimit; }
    // The skill period: skill delay x attack delay stat x synergy x the squad's haste.
    float maxSkilleTime() const;
    float BuffDamage() const;
    float BuffRange() const;
    float BuffSpeed() const;
    float GetSkilleGauge() const;
    // Writing true also shows the free-revival mark; writing false hides nothing.
    void SetResurrection(bool value);
    int TotalLevel() const { return level + addLevel + endlessLevel; }
    int TotalSkillLevel() const { return myTier + addSkillLevel; }

private:
    void AttackTimer();
    void SkillTimer();
    void BatteryShield();
    void Protection();
    // The squad's revival invincibility, the protection after joining or the unit's own.
    bool Protected() const;
    // The evasion test: r from 1 to 100 evades when evasion >= 100 - r.
    bool Evaded();
    // Out of the squad after a hit: the enemy that did it noted, the fall, the camera shake.
    void FallBy(const UnitBase* enemy);
    // Hides the mark of the charge just spent.
    void HideChargeMark(int oldCount);
    // A voice line "<soundName><event><0..4>" when the gap since the last one has passed.
    void Voice(char event, float& sinceLast, float& gap, float nextMin, float nextMax);
    float Haste() const;
    float ScrollSpeed() const;
    static void Show(const engine::Ref<engine::GameObject>& object, bool on);
    static void Show(const std::vector<engine::Ref<engine::GameObject>>& objects, int index, bool on);
};
