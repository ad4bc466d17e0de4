/*
 * Runs one enemy from spawn through movement, contacts and attacks. SetData resets the pooled
 * object from its table row, and the boss set-up calls read that copied row, so they come after
 * it. Each frame the current state acts first and may change flags and speeds such as isJump,
 * isMove and forwardSpeed; the movement step then turns these into a position, and the tint is
 * blended last. Contacts and boss jumps feed back through SetState, which picks the next shared
 * state. An attack is stepped by isAttack, which the return to Idle clears.
 */
#include "battle/enemy/Enemy.h"

#include "battle/attack/IAttackHit.h"
#include "battle/core/BattleSound.h"
#include "battle/core/GameTime.h"
#include "battle/enemy/EnemyJump.h"
#include "battle/enemy/EnemyKinds.h"
#include "battle/flow/InGameData.h"
#include "battle/squad/ISquadContact.h"
#include "battle/squad/Player.h"
#include "battle/unit/UnitManager.h"
#include "common/GameStatic.h"
#include "common/LayerName.h"
#include "common/MathfGraph.h"
#include "common/MyTime.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

using engine::Vector3;

constexpr int CoinKinds = 5;
// How wide and high the enemies' field is for a knock-back.
constexpr float KnockBackLimitX = 5.5f;
constexpr float KnockBackLimitY = 10.0f;
constexpr float KnockBackTime = 0.1f;
// Bounds for knockBackDis, the distance moved per sixtieth of a game second; a push ends once it
// leaves them.
constexpr float KnockBackMinStep = 0.01f;
constexpr float KnockBackMaxStep = 2.0f;
// The push of a body contact with a squad member.
constexpr float ContactKnockBack = 180.0f;
constexpr float JumpMaxX = 4.0f;
constexpr float JumpSpeedSpread = 2.8f;
// Targeting: the cone below the enemy, in degrees.
constexpr float TargetCone = 60.5f;
constexpr int JumpSound = 3;
constexpr float RedBlendTime = 1.0f;
constexpr float WhiteBlendTime = 0.2f;

// The state each request code selects.
struct StateRequest {
    CommonState code;
    State<Enemy>& (*state)(EnemyState&);
};
// SetState searches this table, so a code without an entry here is ignored.
constexpr StateRequest StateRequests[] = {
    {CommonState::Idle, [](EnemyState& s) -> State<Enemy>& { return s.wait; }},
    {CommonState::Death, [](EnemyState& s) -> State<Enemy>& { return s.death; }},
    {CommonState::Walk, [](EnemyState& s) -> State<Enemy>& { return s.walk; }},
    {CommonState::CrowdControl, [](EnemyState& s) -> State<Enemy>& { return s.crowdControl; }},
    {CommonState::Attack, [](EnemyState& s) -> State<Enemy>& { return s.attack; }},
    {CommonState::ETC, [](EnemyState& s) -> State<Enemy>& { return s.jump; }},
};
struct AttackStateRequest {
    EnemyAttackState code;
    State<Enemy>& (*state)(EnemyState&);
};
// Both rush codes lead to the same state; attackType still tells them apart.
constexpr AttackStateRequest AttackStateRequests[] = {
    {EnemyAttackState::None, [](EnemyState& s) -> State<Enemy>& { return s.emptyAttack; }},
    {EnemyAttackState::Rush, [](EnemyState& s) -> State<Enemy>& { return s.rush; }},
    {EnemyAttackState::RushPenetrating, [](EnemyState& s) -> State<Enemy>& { return s.rush; }},
    {EnemyAttackState::Reflection, [](EnemyState& s) -> State<Enemy>& { return s.reflectionAttack; }},
};

bool SameColor(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

// Must run before SetData and SetState, which use stateMachine without a null check.
void Enemy::Awake() {
    UnitBase::Awake();
    stateMachine = std::make_unique<StateMachine<Enemy>>(*this);
    moneyType.assign(CoinKinds, GoldInfo(0, 0));
    fieldType = FieldType::Enemy;
}

// The state goes first so that a jump, stop or speed it sets already counts in this frame's
// movement.
void Enemy::Update() {
    stateMachine->StateUpdate();
    MoveMent();
    WarningColor();
}

// Undoes what SetData switched on: the body and its parent object. All bodies are hidden, not just
// the current kind's, and empty slots are skipped.
void Enemy::OnDisable() {
    if (!isParticleMonster) return;
    for (const engine::Ref<engine::GameObject>& body : particleMonster) {
        if (!body) continue;
        body->SetActive(false);
        if (engine::Transform* parent = body->transform()->parent()) parent->gameObject()->SetActive(false);
    }
}

// ---- Set-up ----

void Enemy::SetData(const EnemyData& data) {
    // Copied first, because IsBoss and the movement code read enemyData rather than the argument.
    enemyData.SetData(data);
    const int kind = data.enemyIndex;
    const UserData& user = UserData::Instance();
    InGameData& run = InGameData::Instance();
    const bool campaign = GameStatic::stageType == StageType::CampaignStage;
    // Campaign health grows by 3% of the row's value per stage: 100 hp at choiceStage 10 becomes
    // 130.
    hp = data.hp * (campaign ? 1.0f + 0.03f * static_cast<float>(user.choiceStage) : 1.0f);
    if (kind == EnemyKinds::Zombie) hp *= static_cast<float>(run.zombieWaveCount);
    maxHp = hp;
    die = false;

    if (engine::SpriteRenderer* body = _spriteRenderer.get()) {
        body->sortingOrder = 5;
        body->color = engine::Color::white;
    }
    // A reused object may come back with its collider off or resized, so every branch sets the
    // enabled flag again. A colSize of 2 gives a radius of 0.5, raised by 0.5 unless the kind is
    // centred.
    if (engine::CircleCollider2D* collider = _circleCollider.get()) {
        if (EnemyKinds::Is(kind, EnemyKinds::Colliderless)) {
            collider->SetEnabled(false);
            if (_spriteRenderer) _spriteRenderer->sortingOrder = 4;
        } else {
            const float size = static_cast<float>(data.colSize);
            collider->offset =
                kind == EnemyKinds::CentredCollider ? engine::Vector2() : engine::Vector2(0.0f, 0.25f * size);
            collider->radius = 0.25f * size;
            collider->SetEnabled(true);
        }
    }
    if (_spriteRenderer) _spriteRenderer->transform()->SetLocalScale({0.67f, 0.67f, 1.0f});
    bossJumpDownYpos = EnemyKinds::Is(kind, EnemyKinds::HighJumpLine) ? -3.0f : -5.0f;
    if (!data.flyUse) scrollSpeed = run.scrollSpeed;
    forwardSpeed = data.forwardSpeed;
    moveDir = Vector3::down;
    sideDir.x = data.sideSpeed;
    SetMoney(data.reward);
    isMove = true;
    originalShieldType = data.shieldType;
    if (EnemyKinds::Is(kind, EnemyKinds::Blizzard)) SetBlizzard(true);
    // A head start, so that the enemies of one wave do not attack in step.
    attackDelay = engine::Random::Range(0.0f, 0.9f * data.attackDelay);
    if (enemyState) stateMachine->SetCurrentState(enemyState->wait);
    attackAllUseCount = 0;
    SetCollisionAttribute(kind);

    // Kind 47 gives 1, the second body. The value is negative for lower kinds, so it may be used
    // as an index only under isParticleMonster.
    const int body = kind - EnemyKinds::FirstParticleBody;
    isParticleMonster = EnemyKinds::Is(kind, EnemyKinds::ParticleBody);
    if (isParticleMonster) {
        if (body < static_cast<int>(particleMonster.size()))
            if (engine::GameObject* shape = particleMonster[static_cast<std::size_t>(body)].get()) {
                shape->SetActive(true);
                // An active child stays invisible under an inactive parent, and OnDisable switches
                // both off.
                if (engine::Transform* parent = shape->transform()->parent()) parent->gameObject()->SetActive(true);
            }
        if (spriteEffect) spriteEffect->SetEnabled(false);
    } else {
        if (_spriteRenderer) _spriteRenderer->SetEnabled(true);
        if (spriteEffect) spriteEffect->SetEnabled(true);
    }
}

// Any enemy keeps the references, but only a boss goes on to show the bar. The row must be set
// already, since IsBoss and the bar's height come from it.
void Enemy::SetData(engine::Transform& t, engine::Image* hpImage) {
    myhp = &t;
    myHpBar = hpImage;
    if (!IsBoss()) return;
    if (hpImage) hpImage->SetFillAmount(1.0f);
    HpPosition();
    t.gameObject()->SetActive(true);
}

void Enemy::MainTargetBoss() {
    // Child 1 exists only when there are at least two children.
    if (myhp && myhp->childCount() > 1) myhp->GetChild(1)->gameObject()->SetActive(true);
    isMainBoss = true;
    SetStageBoss();
}

// Multiplies the health that SetData left, so it must run after SetData and once per spawn. At
// choiceStage 9 the factor is 1.09 x 2 x 1.5 = 3.27, on top of the 1.27 already applied there, and
// the scale is 1.2. Outside the campaign the health just doubles.
void Enemy::SetStageBoss() {
    const bool campaign = GameStatic::stageType == StageType::CampaignStage;
    const int stage = UserData::Instance().choiceStage;
    const float size = static_cast<float>(enemyData.colSize);
    float scale = 1.0f;
    hp *= (campaign ? 1.0f + 0.01f * static_cast<float>(stage) : 1.0f) * 2.0f;
    // Every fifth campaign stage ends on a bigger, tougher boss.
    if (campaign && (stage + 1) % 5 == 0) {
        hp *= 1.5f;
        scale = 1.2f;
    }
    if (_spriteRenderer) _spriteRenderer->transform()->SetLocalScale({scale, scale, scale});
    if (_circleCollider) _circleCollider->radius = 0.375f * size * scale;
    // Taken after the last factor, so that the boss starts at full health.
    maxHp = hp;
}

void Enemy::HpPosition() {
    // A colSize of 4 puts the bar 0.4 x 4 + 0.6 = 2.2 units above the enemy.
    hpPosition = MyPosition() + Vector3(0.0f, 0.4f * static_cast<float>(enemyData.colSize) + 0.6f, 0.0f);
    if (myhp) myhp->SetPosition(hpPosition);
}

void Enemy::SetBreeding() {
    // Side and target movement wait until BreedingJump ends the hop and sets isMove again.
    isMove = false;
    isBreeding = true;
    dirX = {engine::Random::Range(-1.0f, 1.0f), 0.0f, 0.0f};
    dirY = {0.0f, engine::Random::Range(0.5f, 1.0f), 0.0f};
    g = -0.7f;
    moveSpeed = currentMoveSpeedY = engine::Random::Range(0.8f, 1.2f) * 0.3f;
    currentMoveSpeedX = engine::Random::Range(0.8f, 1.2f) * 0.1f;
}

float Enemy::HpFill() const {
    return myHpBar ? myHpBar->fillAmount() : 0.0f;
}

float Enemy::CurrentAnimationTime() const {
    return _animator ? _animator->GetCurrentAnimatorStateInfo(0).normalizedTime : 0.0f;
}

// ---- Movement ----

void Enemy::MoveMent() {
    if (IsBoss()) HpPosition();
    // A knock-back writes the position from its own currentPosition, so forward and side steps
    // taken meanwhile would be overwritten; they are left out until kbOn clears.
    if (kbOn) {
        OnKnockBack();
    } else {
        ForwardMove();
        if (isMove && !isJump) {
            if (enemyData.moveType == MoveType::Target) TargetMove();
            if (enemyData.moveType == MoveType::Side) SideMove();
        }
    }
    if (isBreeding) BreedingJump();
    // A dead enemy still scrolls and finishes a push, but starts no jump and regains no aura.
    if (die) return;
    if (IsBoss() && enemyData.enemyIndex != EnemyKinds::GroundBoss) CheckJump();
    if (EnemyKinds::Is(enemyData.enemyIndex, EnemyKinds::Blizzard) && !isBlizard) {
        blizzardDelay += engine::Time::deltaTime();
        if (blizzardDelay >= BlizzardReturnTime) {
            SetBlizzard(true);
            blizzardDelay = 0.0f;
        }
    }
}

void Enemy::ForwardMove() {
    // A flier takes the field's scroll only when dead or stopped by a status. During a jump the 0
    // set by ChangeJump is left alone.
    if (!isJump) scrollSpeed = !enemyData.flyUse || die || isFreezing ? InGameData::Instance().scrollSpeed : 0.0f;
    transform()->SetPosition(MyPosition() + moveDir * ((scrollSpeed + forwardSpeed) * GameDeltaTime()));
}

void Enemy::SideMove() {
    const float step = GameDeltaTime();
    transform()->SetPosition(MyPosition() + sideDir * step);
    sideDis += sideDir.x * step;
    // sideRange is in hundredths of a unit, so 200 turns the enemy after 2 units. The new
    // direction takes the sign in multiMinus, which is then flipped for the following turn.
    if (std::abs(sideDis) > enemyData.sideRange * 0.01f) {
        sideDis = 0.0f;
        sideDir.x = enemyData.sideSpeed * multiMinus;
        multiMinus = -multiMinus;
    }
}

void Enemy::TargetMove() {
    // Only x is kept, so the enemy drifts sideways while ForwardMove alone handles its descent.
    targetDir = {UnitManager::Instance().ClosePlayerDirection(MyPosition()).x, 0.0f, 0.0f};
    transform()->SetPosition(MyPosition() + targetDir * GameDeltaTime());
}

void Enemy::WallTurn(const engine::Transform& wall) {
    // Clearing the distance gives the enemy a full side range from the wall. The wall's right axis
    // decides the way it leaves, so a wall must be rotated to face the field.
    sideDis = 0.0f;
    multiMinus = wall.right().x;
    sideDir.x = multiMinus * enemyData.sideSpeed;
}

void Enemy::SetKnockBack(float _kb, Vector3 kDir) {
    // The push goes up whatever kDir.y is; kDir only adds a sideways lean.
    knockBackDir = {kDir.x, 1.0f, 0.0f};
    // A collider size of 0 or less counts as 1, so a push never divides by zero.
    const int size = enemyData.colSize > 0 ? enemyData.colSize : 1;
    // Bigger enemies are pushed less: a push of 180 on size 2 gives 1.8 x 0.3 / 10 = 0.054 per
    // sixtieth of a second.
    knockBackDis = _kb * 0.01f * 0.3f / (static_cast<float>(size) * 5.0f);
    // OnKnockBack adds its steps to this point, so it has to start where the enemy stands now.
    currentPosition = MyPosition();
    kbOn = true;
    knockBackMoveDelay = 0.0f;
}

void Enemy::OnKnockBack() {
    const float frame = engine::Time::deltaTime();
    currentPosition = currentPosition + knockBackDir * (knockBackDis * GameDeltaTime() * 60.0f);
    currentPosition.z = 0.0f;
    transform()->SetPosition(currentPosition);
    // 0.8 a frame at 60 frames a second.
    knockBackDis *= frame * 0.8f * MyTime::TimeScale() * 60.0f;
    knockBackMoveDelay += frame;
    // The time limit counts engine time. A stopped game clock makes the step 0, which also ends
    // the push through the lower bound.
    if (knockBackMoveDelay >= KnockBackTime || std::abs(currentPosition.x) > KnockBackLimitX ||
        knockBackDis <= KnockBackMinStep || knockBackDis > KnockBackMaxStep || currentPosition.y > KnockBackLimitY)
        kbOn = false;
}

void Enemy::BreedingJump() {
    // The rise slows by 0.7 per game second. Starting at 0.3, it passes the -0.1 that ends the hop
    // after about 0.57 seconds, already on the way down.
    currentMoveSpeedY += g * GameDeltaTime();
    const float clock = MyTime::TimeScale();
    transform()->SetPosition(MyPosition() + dirY * (currentMoveSpeedY * clock) + dirX * (currentMoveSpeedX * clock));
    if (currentMoveSpeedY < -0.1f) {
        isBreeding = false;
        isMove = true;
    }
}

void Enemy::Magnetic(Vector3 targetPosition) {
    const Vector3 position = MyPosition();
    const Vector3 direction = (targetPosition - position).normalized();
    // The added 0.5 keeps the pull working on an enemy whose scroll speed is 0.
    Vector3 moved = position + direction * (engine::Time::deltaTime() * (scrollSpeed + 0.5f));
    // The direction may lean in z; restoring it keeps the enemy at its depth.
    moved.z = position.z;
    transform()->SetPosition(moved);
}

void Enemy::CheckJump() {
    if (isJump) return;
    // An ordinary attack is left to finish before a jump, while a rush may be broken off.
    if (commonState == CommonState::Attack && attackType != AttackType::Rush &&
        attackType != AttackType::RushPenetrating)
        return;
    const float y = MyPosition().y;
    if (y < bossJumpDownYpos) {
        if (enemyJump) enemyJump->limitDis = 0.0f;
        ChangeJump({engine::Random::Range(-JumpMaxX, JumpMaxX), LandingUpYpos, 0.0f});
    }
    if (y > BossJumpUpYpos) {
        if (enemyJump) enemyJump->limitDis = 0.0f;
        ChangeJump({engine::Random::Range(-JumpMaxX, JumpMaxX), LandingDownYpos, 0.0f});
    }
}

void Enemy::ChangeJump(Vector3 pt) {
    BattleSound::Play(EffectSoundTypes::InGame, JumpSound, MyPosition());
    // Set before the state change: it stops CheckJump from starting another jump and ForwardMove
    // from restoring the scroll.
    isJump = true;
    Vector3 toward = pt - MyPosition();
    toward.z = 0.0f;
    moveDir = toward.normalized();
    scrollSpeed = 0.0f;
    // Speed grows with distance, so long jumps do not drag: 6 units get a speed of 3 to 5.8 and
    // take between about one and two seconds.
    forwardSpeed = 0.5f * Vector3::Distance(MyPosition(), pt) + engine::Random::Range(0.0f, JumpSpeedSpread);
    SetState(CommonState::ETC);
}

void Enemy::Jump() {
    if (enemyJump) enemyJump->SetEnabled(true);
    // InitJump turns the collider on again, so a jump must end there.
    if (_circleCollider) _circleCollider->SetEnabled(false);
}

void Enemy::InitJump() {
    // An enemy that died in the air keeps its death state.
    if (!die) SetState(CommonState::Idle);
    isJump = false;
    forwardSpeed = enemyData.forwardSpeed;
    // A boss keeps 0 here, and ForwardMove sets its scroll on the next step now that isJump is
    // off.
    if (!IsBoss()) scrollSpeed = InGameData::Instance().scrollSpeed;
    moveDir = Vector3::down;
    if (_circleCollider) _circleCollider->SetEnabled(true);
    if (!particleEffectObjs.empty() && particleEffectObjs[0]) particleEffectObjs[0]->Play();
    BattleSound::Play(EffectSoundTypes::InGame, JumpSound, MyPosition());
}

void Enemy::FindTarget() {
    // bulletLength is in hundredths of a unit: 500 reaches 5 units along each axis, which makes
    // the range a square, not a circle.
    viewDis = enemyData.bulletLength * 0.01f;
    // -1 means no target so far, which lets the first suitable member through the distance test.
    lookDis = -1.0f;
    shootTarget = Vector3::zero;
    const Vector3 position = MyPosition();
    const Vector3 down = -transform()->up();
    for (const engine::Ref<Player>& unit : UnitManager::Instance().players) {
        const Player* member = unit.get();
        if (!member) continue;
        const Vector3 at = member->MyPosition();
        if (std::abs(at.x - position.x) >= viewDis || std::abs(at.y - position.y) >= viewDis) continue;
        if (Vector3::Angle((at - position).normalized(), down) > TargetCone) continue;
        targetDis = std::abs(at.y - position.y);
        // On equal distances the earlier member in the list stays the target.
        if ((lookDis != -1.0f && targetDis >= lookDis) || !member->gameObject()->activeInHierarchy()) continue;
        lookDis = targetDis;
        // This points from the squad member back to the enemy, so users of shootTarget must mind
        // the sign.
        shootTarget = (position - at).normalized();
    }
}

void Enemy::SetWarningColor(engine::Color color) {
    warningColor = color;
    // Blending starts from the tint shown now, so the colour does not jump to white first.
    changeColor = _spriteRenderer ? _spriteRenderer->color : engine::Color::white;
    showWarning = SameColor(color, WarningRed);
    isChangeColor = true;
    // The progress is kept, so a blend asked for during another goes on from where that one was.
    colorTime = showWarning ? RedBlendTime : WhiteBlendTime;
}

void Enemy::WarningColor() {
    if (!isChangeColor) return;
    // colorDelay is a share of the blend, not seconds: a 0.05 second frame adds 0.25 to a 0.2
    // second blend. Being engine time, it runs on while the game clock is paused.
    colorDelay += engine::Time::deltaTime() / colorTime;
    engine::SpriteRenderer* body = _spriteRenderer.get();
    if (colorDelay <= 1.0f) {
        if (body) body->color = engine::Color::Lerp(changeColor, warningColor, colorDelay);
        return;
    }
    // The last step passes 1, so the exact colour is set here instead of an overshoot.
    if (body) body->color = warningColor;
    isChangeColor = false;
    colorDelay = 0.0f;
}

int Enemy::GetAttackImage(bool isSkille) {
    attackImageIndex = enemyData.bulletImageType;
    return UnitBase::GetAttackImage(isSkille);
}

void Enemy::SetBlizzard(bool on) {
    isBlizard = on;
    // Each call passes on 1 or -1, even when the aura does not change, so MoveMent tests isBlizard
    // before calling.
    InGameData::Instance().SetSideSpeed(on ? 1 : -1);
    ShowChild(effectObjs, 2, on);
}

void Enemy::ShowChild(const engine::Ref<engine::Transform>& parent, int child, bool show) const {
    // A missing parent or child is passed over, so templates may lack some markers.
    if (parent && child >= 0 && child < parent->childCount()) parent->GetChild(child)->gameObject()->SetActive(show);
}

// ---- Contacts ----

void Enemy::OnTriggerEnter2D(engine::Collider2D& collision) {
    // A dying body takes no further hits and does not hurt the squad.
    if (die) return;
    engine::GameObject* other = collision.gameObject();
    const bool squadSide = other->layer == static_cast<int>(LayerName::Player);
    if (squadSide && other->CompareTag("Attack")) {
        IAttackHit* attack = IAttackHit::On(*other);
        if (!attack) {
            engine::Debug::Log(other->name);
            return;
        }
        // Stored before the hit is resolved, so that the damage code can already use this
        // contact's point.
        closePosition = collision.bounds().ClosestPoint(MyPosition());
        SetDamaged(*attack);
    } else if (squadSide && other->CompareTag("Player")) {
        // A kind with its own contact rule skips everything below, including the push and the
        // state change.
        if (callBackCollision) {
            callBackCollision(collision);
            return;
        }
        ISquadContact* member = other->GetComponent<ISquadContact>();
        const bool rushing = attackType == AttackType::Rush || attackType == AttackType::RushPenetrating;
        // Other enemies are only pushed back by the touch and do no contact damage.
        if (member && (rushing || (IsBoss() && enemyData.enemyIndex != EnemyKinds::GroundBoss))) {
            member->SetDamaged(*this);
            if (IsBoss()) ChangeJump({engine::Random::Range(-JumpMaxX, JumpMaxX), LandingUpYpos, 0.0f});
        }
        // A piercing enemy goes on through the squad without a push and keeps its state.
        if (!isPiercing) {
            SetKnockBack(ContactKnockBack, Vector3::up);
            if (member)
                if (engine::GameObject* flash = member->KnockBackEffect()) flash->SetActive(true);
            SetState(CommonState::Idle);
        }
        sideDis = 0.0f;
        multiMinus = -1.0f;
        sideDir.x = -enemyData.sideSpeed;
    } else if (other->CompareTag("Wall")) {
        WallTurn(*other->transform());
    }
}

void Enemy::OnTriggerStay2D(engine::Collider2D& collision) {
    // While the wall is still touched, each stay clears sideDis again, so SideMove cannot reach
    // its range and turn the enemy back into the wall.
    if (collision.gameObject()->CompareTag(TriggerStayTag)) WallTurn(*collision.transform());
}

// ---- States ----

void Enemy::SetState(int state) {
    const auto code = static_cast<CommonState>(state);
    const auto request = std::find_if(std::begin(StateRequests), std::end(StateRequests),
                                      [&](const StateRequest& r) { return r.code == code; });
    // Leaves before any field changes, so an unknown code or an object without its states keeps
    // the current state intact.
    if (!enemyState || request == std::end(StateRequests)) return;
    // Ends whatever attack was running; without isAttack back at 0, the next one would resume at a
    // later sub-step.
    if (code == CommonState::Idle) {
        if (_animator) _animator->SetInteger("Attack", -1);
        currentAttackTypeIndex = -1;
        isAttack = 0;
    } else if (code == CommonState::Attack) {
        const std::vector<std::int32_t>& attacks = *enemyData.attackType;
        // The drawn position is shared by attackType, attackPercentage and attackFrame, so the
        // three lists of a row must keep the same order.
        const int i = MathfGraph::RandPattenValue(std::span<const float>(*enemyData.attackPercentage));
        // A row without an attack at the chosen place keeps walking.
        if (i < 0 || i >= static_cast<int>(attacks.size())) return;
        currentAttackTypeIndex = i;
        attackType = static_cast<AttackType>(attacks[static_cast<std::size_t>(i)]);
    }
    // The attack fields and commonState are written before the change, so the new state finds them
    // up to date.
    commonState = code;
    stateMachine->ChangeState(request->state(*enemyState));
}

void Enemy::SetAttackState(EnemyAttackState enemyAttackState) {
    const auto request = std::find_if(std::begin(AttackStateRequests), std::end(AttackStateRequests),
                                      [&](const AttackStateRequest& r) { return r.code == enemyAttackState; });
    // commonState is left at Attack during a rush, which is why CheckJump also looks at
    // attackType.
    if (enemyState && request != std::end(AttackStateRequests)) stateMachine->ChangeState(request->state(*enemyState));
}

bool Enemy::AttackDelay() {
    // Counts sixtieths of a game second. With a row value of 120 the timer restarts between 0 and
    // 108, so the next attack follows after 0.2 to 2 seconds; the tutorial always waits the full
    // 2.
    attackDelay += GameDeltaTime() * 60.0f;
    if (attackDelay < enemyData.attackDelay) return false;
    attackDelay =
        GameStatic::stageType == StageType::Tutorial ? 0.0f : engine::Random::Range(0.0f, 0.9f * enemyData.attackDelay);
    return true;
}

void Enemy::Attack() {
    switch (isAttack) {
    case 0: {
        if (!_animator) return;
        const engine::AnimatorStateInfo info = _animator->GetCurrentAnimatorStateInfo(0);
        // While the walk clip still plays, its time would be mistaken for the attack's progress.
        if (info.IsName("Walk_1")) return;
        const std::vector<float>& frames = *enemyData.attackFrame;
        // A share of the clip: 0.4 fires once 40% has played. Without an entry the attack fires as
        // soon as the clip has started.
        const float frame = currentAttackTypeIndex >= 0 && currentAttackTypeIndex < static_cast<int>(frames.size())
                                ? frames[static_cast<std::size_t>(currentAttackTypeIndex)]
                                : 0.0f;
        if (info.normalizedTime > frame) isAttack = 1;
        return;
    }
    case 1:
        if (attackType == AttackType::Rush || attackType == AttackType::RushPenetrating ||
            attackType == AttackType::Reflection) {
            // The cast relies on both enums giving these three attacks the same number. isAttack
            // stays at 1 until Idle resets it.
            SetAttackState(static_cast<EnemyAttackState>(attackType));
            return;
        }
        ++attackAllUseCount;
        if (attackManager) attackManager->SetAttack(attackType, *this, true, false);
        // Moving on at once keeps the attack from firing again on the next call.
        isAttack = 2;
        return;
    case 2:
        // Waits for the clip to be nearly over, so that Idle does not cut the animation short.
        if (CurrentAnimationTime() > 0.99f) isAttack = 3;
        return;
    default:
        SetState(CommonState::Idle);
        return;
    }
}

void Enemy::EndAttack() {
    // During a jump forwardSpeed holds the jump's own speed, and InitJump restores the row's value
    // at landing.
    if (!isJump) forwardSpeed = enemyData.forwardSpeed;
    isMove = true;
    sideDir.x = enemyData.sideSpeed * multiMinus;
}
