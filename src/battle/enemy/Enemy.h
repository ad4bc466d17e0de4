#pragma once

#include "battle/core/StateMachine.h"
#include "battle/enemy/EnemyAttackState.h"
#include "battle/enemy/EnemyState.h"
#include "battle/loot/GoldInfo.h"
#include "battle/loot/IItemPool.h"
#include "battle/unit/UnitBase.h"
#include "common/AttackType.h"
#include "common/CallBack.h"
#include "common/EnemyData.h"
#include "common/ShieldType.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteShaderEffect.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class EnemyJump;
class IAttackHit;

// One enemy on the battle field: a pooled object, reset from its row of the enemy table at each
// spawn, carried down the field by the scroll and its own movement, driven through walking,
// attacks, statuses, jumps and death by the shared enemy states, and hit, killed and rewarded
// through its contacts with the squad's attacks.
//
// Kinds with rules of their own (by enemyIndex): 3 the zombie of the penalty waves; 6 and 22 wait
// before a rush; 8 and 34 carry the blizzard aura; 16 a boss that never jumps; 17 to 20 explode on
// the squad (17 and 18 are split-off slimes); 21 and 42 split on every damaging hit; 43 and 44 have
// no collider; 45 has a centred collider and no hit reaction; 46 and 47 are drawn by a particle
// body; 50 bursts into five slimes at its death.
//
// Movement is game time (the frame time x the game clock) unless a line names the engine's frame
// time; "per frame" amounts are applied once a frame.
class Enemy : public UnitBase {
public:
    static constexpr float BossJumpUpYpos = 14.0f;
    static constexpr float LandingUpYpos = 2.4f;
    static constexpr float LandingDownYpos = 3.4f;
    // The dead body deactivates below this height.
    static constexpr float ActiveOffYpos = -17.0f;
    static constexpr float StatusTime = 2.0f;
    static constexpr float BlizzardReturnTime = 3.0f;
    static constexpr engine::Color WarningRed{1.0f, 0.0f, 0.0f, 1.0f};

    std::unique_ptr<StateMachine<Enemy>> stateMachine;
    // The shared states, handed over by the pool.
    std::shared_ptr<EnemyState> enemyState;
    // Child n is the marker of status number n.
    engine::Ref<engine::Transform> statusObjs;
    // Child 1 the reflection shield, child 2 the blizzard aura.
    engine::Ref<engine::Transform> effectObjs;
    // Element 0 plays when a jump lands.
    std::vector<engine::Ref<engine::ParticleSystem>> particleEffectObjs;
    engine::Ref<EnemyJump> enemyJump;

    float hp = 0.0f;
    float maxHp = 0.0f;
    // The enemy's own copy of its table row.
    EnemyData enemyData;
    // Pause before a rush starts moving.
    float waitDelay = 0.0f;
    // Time counter of the crowd-control and rush states.
    float delay = 0.0f;
    // Rush speed.
    float speed = 0.0f;
    // A crowd-control status is running.
    bool freezing = false;
    // Attack timer, in sixtieths of a second.
    float attackDelay = 0.0f;
    // Sub-step 0 to 3 of the attack in progress.
    int isAttack = 0;
    // Sign of the next side turn.
    float multiMinus = -1.0f;
    // Own forward direction: down, or towards a jump target.
    engine::Vector3 moveDir = engine::Vector3::down;
    // Side velocity (x only).
    engine::Vector3 sideDir;
    // A boss's health bar and its fill image.
    engine::Ref<engine::Transform> myhp;
    engine::Ref<engine::Image> myHpBar;
    float forwardSpeed = 0.0f;
    // The field scroll applied to this enemy: the field's speed, or 0 while it flies or jumps.
    float scrollSpeed = 0.0f;
    int statusNum = 0;
    // Movement stopped by a status.
    bool isFreezing = false;
    // Set on the template: 1 makes a crowd-controlled enemy take 1.5 x damage.
    int crowdControlType = 0;
    // Hit point of the last attack contact.
    engine::Vector3 closePosition;
    // The hop after being split off.
    float g = -0.2f;
    float moveSpeed = 0.15f;
    float currentMoveSpeedY = 0.15f;
    float currentMoveSpeedX = 0.15f;
    bool isBreeding = false;
    engine::Vector3 dirX;
    engine::Vector3 dirY;
    // A boss jump is running.
    bool isJump = false;
    // Own side or target movement is allowed.
    bool isMove = false;
    // Squad attacks are sent back.
    bool isReflection = false;
    engine::Vector3 knockBackDir;
    float knockBackDis = 0.0f;
    bool kbOn = false;
    engine::Vector3 currentPosition;
    bool isPiercing = false;
    // A boss below this height jumps back up; -3 or -5 by kind.
    float bossJumpDownYpos = -5.0f;
    bool isParticleMonster = false;
    // The particle body of kind 46 + n at element n, and its hit effects at 2n and 2n + 1.
    std::vector<engine::Ref<engine::GameObject>> particleMonster;
    std::vector<engine::Ref<engine::ParticleSystem>> particleMonsterEffect;
    float viewDis = 0.0f;
    float targetDis = 0.0f;
    float lookDis = 0.0f;
    engine::Vector3 hpPosition;
    // Replaces the default squad contact for the kinds that explode on the squad.
    CallBack::CallBackCollision callBackCollision;
    engine::Ref<IItemPool> itemPool;
    bool isBlizard = false;
    // Side distance moved since the last turn.
    float sideDis = 0.0f;
    engine::Vector3 targetDir;
    // The money the enemy carries, in five coin kinds.
    std::vector<GoldInfo> moneyType;
    // The attack of the attack in progress.
    AttackType attackType = AttackType::None;
    ShieldType originalShieldType = ShieldType::None;
    // Position of the chosen attack in the row's lists; -1 for none.
    int currentAttackTypeIndex = -1;
    int attackAllUseCount = 0;
    // The stage's main boss, whose death clears the stage.
    bool isMainBoss = false;
    engine::Ref<engine::SpriteShaderEffect> spriteEffect;
    // The red warning tint and the colour blend.
    bool showWarning = false;
    bool isChangeColor = false;
    engine::Color warningColor = engine::Color::white;
    engine::Color changeColor = engine::Color::white;
    float colorDelay = 0.0f;
    float colorTime = 0.0f;
    // Engine time since the blizzard aura was broken.
    float blizzardDelay = 0.0f;
    // Engine time since the knock-back started.
    float knockBackMoveDelay = 0.0f;
    // The fade after death.
    float activeDelay = 0.0f;
    engine::Color currentColor = engine::Color::white;

    // The creation step (once per pooled object).
    void Awake() override;
    // State, movement and tint, every frame.
    void Update() override;
    // A particle body hides with its enemy.
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& collision) override;
    // A stay only turns the enemy at a wall: the engine leaves out the stays of every other object.
    static constexpr std::string_view TriggerStayTag = "Wall";
    void OnTriggerStay2D(engine::Collider2D& collision) override;

    // ---- Set-up ----
    // The full reset from the kind's row.
    void SetData(const EnemyData& data);
    // A boss's pooled health bar: full, placed and shown.
    void SetData(engine::Transform& t, engine::Image* hpImage);
    // The campaign boss's arrival: the stage-boss marker, the main-boss mark and the stage-boss
    // scaling.
    void MainTargetBoss();
    void SetStageBoss();
    // Places the health bar above the enemy.
    void HpPosition();
    // The hop of a split-off enemy.
    void SetBreeding();

    // ---- Movement ----
    // The squad's magnet pulls the enemy towards the point (engine time).
    void Magnetic(engine::Vector3 targetPosition);
    void SetKnockBack(float _kb, engine::Vector3 kDir);
    // A boss jump to the point.
    void ChangeJump(engine::Vector3 pt);
    // The landing of a jump.
    void InitJump();
    // The arc starts; the jumping enemy can neither be hit nor touch the squad.
    void Jump();
    // Aims at the squad member nearest in y inside the range and the 60.5-degree cone below the
    // enemy; the aim stays zero when there is none.
    void FindTarget() override;
    // Starts a blend to the colour: red over 1 s (the warning), any other over 0.2 s.
    void SetWarningColor(engine::Color color);
    int GetAttackImage(bool isSkille) override;
    int GetIndex() const override { return enemyData.enemyIndex; }

    // ---- States ----
    // Idle -1, Death -2, Walk -3, CrowdControl -4, Attack -5 (with the weighted choice of the
    // row's attack), ETC -6 (the jump); other codes change nothing.
    void SetState(int state) override;
    void SetState(CommonState state) { SetState(static_cast<int>(state)); }
    void SetAttackState(EnemyAttackState enemyAttackState);
    // Advances the attack timer; true when an attack is due.
    bool AttackDelay();
    // One attack sub-step.
    void Attack();
    // Movement back after an attack.
    void EndAttack();

    // ---- Damage, death and drops ----
    void SetDamaged(::Attack&) override {}
    // Resolves one hit of a squad attack: reflected, blocked by the shield, or applied.
    void SetDamaged(IAttackHit& attack);
    void DamagedStatus(IAttackHit& attack);
    void SufferDamage(IAttackHit& attack, float damage);
    void StartStatusFreezing(int num);
    void EndStatusFreezing(int num);
    void OffStatus();
    void Reflection();
    void OffReflection();
    void SetCollisionAttribute(int typeNum);
    void SuicideBombing(engine::Collider2D& collision);
    // Two split-off enemies (kind 17 from kind 21, kind 18 from kind 42).
    void Breeding();
    // Five split-off kind-17 enemies.
    void DieBreedingSlime();
    // The death of the object: drops, no collider, out of the living list, scrolling away.
    void SetDie();
    void SpriteFade();
    void ActiveOff();
    void SetMoney(int monemy);
    void ItemDrop();
    void DropItem(int itemType, int itemKind, int value);
    // The budget-progress effect.
    void RatioEffect();

    bool IsBoss() const { return enemyData.bossCheck; }
    // The red warning tint is shown.
    bool GetWarning() const { return showWarning; }
    // The fill of the health bar, 0 without one.
    float HpFill() const;
    float CurrentAnimationTime() const;

private:
    void MoveMent();
    void ForwardMove();
    void SideMove();
    void TargetMove();
    void OnKnockBack();
    void BreedingJump();
    void CheckJump();
    void WarningColor();
    void WallTurn(const engine::Transform& wall);
    void SetBlizzard(bool on);
    // The kill of a hit that took the last health.
    void Kill(IAttackHit& attack);
    // The key of the reward-card offer: the sprite name's characters at positions 3 to 5.
    std::string CardKey() const;
    void ShowChild(const engine::Ref<engine::Transform>& parent, int child, bool show) const;
};
