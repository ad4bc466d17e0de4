/*
 * Runs an enemy's behaviour state by state: Start sets the pose and flags, Update advances them
 * and End takes them back. The states declare no fields, so timers, speeds and flags live in the
 * Enemy passed in, which lets one set serve every enemy. Wait leads to Walk, and Walk to Attack
 * once the attack timer is up; a finished reflection or crowd control asks for Idle. Rush and
 * CrowdControl both count in the enemy's delay, so each zeroes it before counting.
 */
#include "battle/enemy/EnemyState.h"

#include "battle/core/GameTime.h"
#include "battle/enemy/Enemy.h"
#include "battle/enemy/EnemyKinds.h"

namespace {

using engine::Vector3;

// The rush of every kind but the slow starters begins at once.
constexpr float RushWait = 0.3f;
constexpr float RushExtraSpeed = 8.0f;
constexpr float AnimationEnd = 0.99f;

void SetInteger(Enemy& enemy, const char* name, int value) {
    if (engine::Animator* animator = enemy.Ani()) animator->SetInteger(name, value);
}

void SetBool(Enemy& enemy, const char* name, bool value) {
    if (engine::Animator* animator = enemy.Ani()) animator->SetBool(name, value);
}

// Attack and Death are cleared before Move is set, so a pose left by an earlier state cannot
// compete with the walk.
void Moving(Enemy& enemy) {
    SetInteger(enemy, "Attack", 0);
    SetBool(enemy, "Death", false);
    SetBool(enemy, "Move", true);
}

// The enemy stands still for an attack pose.
void Stop(Enemy& enemy) {
    enemy.forwardSpeed = 0.0f;
    enemy.sideDir.x = 0.0f;
    enemy.isMove = false;
}

// The animation of the chosen attack, at the pace of its row.
void AttackPose(Enemy& enemy) {
    const int index = enemy.currentAttackTypeIndex;
    // The parameter keeps 0 for no attack, so row index 0 is sent as 1 and index 2 as 3.
    SetInteger(enemy, "Attack", index + 1);
    const std::vector<float>& times = *enemy.enemyData.frameTime;
    // Without a positive time for this attack the animator keeps its previous AttackSpeed, and the
    // division by zero is avoided. Otherwise the speed is the reciprocal: a time of 0.5 plays at
    // 2, a time of 2 at 0.5.
    if (index < 0 || index >= static_cast<int>(times.size()) || times[static_cast<std::size_t>(index)] <= 0.0f) return;
    if (engine::Animator* animator = enemy.Ani())
        animator->SetFloat("AttackSpeed", 1.0f / times[static_cast<std::size_t>(index)]);
}

} // namespace

void EnemyState::Wait::Start(Enemy& enemy) {
    Moving(enemy);
}

void EnemyState::Wait::Update(Enemy& enemy) {
    enemy.SetState(CommonState::Walk);
}

void EnemyState::Wait::End(Enemy& enemy) {
    SetBool(enemy, "Move", false);
}

void EnemyState::Walk::Start(Enemy& enemy) {
    Moving(enemy);
}

void EnemyState::Walk::Update(Enemy& enemy) {
    if (enemy.AttackDelay()) enemy.SetState(CommonState::Attack);
}

void EnemyState::Walk::End(Enemy& enemy) {
    SetBool(enemy, "Move", false);
}

// currentAttackTypeIndex has to be chosen before this state is entered, since AttackPose reads it
// here.
void EnemyState::Attack::Start(Enemy& enemy) {
    enemy.SetWarningColor(Enemy::WarningRed);
    Stop(enemy);
    AttackPose(enemy);
    enemy.FindTarget();
}

void EnemyState::Attack::Update(Enemy& enemy) {
    enemy.Attack();
}

void EnemyState::Attack::End(Enemy& enemy) {
    enemy.SetWarningColor(engine::Color::white);
    SetInteger(enemy, "Attack", 0);
    enemy.EndAttack();
}

void EnemyState::Rush::Start(Enemy& enemy) {
    enemy.SetWarningColor(Enemy::WarningRed);
    Stop(enemy);
    enemy.FindTarget();
    // A zero shootTarget stands for no target, so FindTarget has to run before this test.
    if (enemy.shootTarget == Vector3::zero) {
        // No squad member in range and cone: the rush ends before it starts.
        enemy.SetState(CommonState::Idle);
    } else {
        AttackPose(enemy);
        const std::vector<std::int32_t>& attacks = *enemy.enemyData.attackType;
        const int index = enemy.currentAttackTypeIndex;
        // The index is checked against the row before use. Only this attack type turns piercing
        // on; End clears it for every rush, so it does not outlast the charge.
        if (index >= 0 && index < static_cast<int>(attacks.size()) &&
            attacks[static_cast<std::size_t>(index)] == static_cast<int>(AttackType::RushPenetrating))
            enemy.isPiercing = true;
        enemy.delay = 0.0f;
        // A row speed of 3 charges at 11 units per second of game time.
        enemy.speed = enemy.enemyData.forwardSpeed + RushExtraSpeed;
    }
    // Written after the branch, so it is also set when the rush was given up.
    enemy.waitDelay = EnemyKinds::Is(enemy.enemyData.enemyIndex, EnemyKinds::RushWaiters) ? RushWait : 0.0f;
}

void EnemyState::Rush::Update(Enemy& enemy) {
    const float step = GameDeltaTime();
    enemy.delay += step;
    // The update that reaches the wait moves for its whole step: with a wait of 0.3 and steps of
    // 0.2 s, the first update holds at 0.2 and the second, at 0.4, moves for 0.2 s.
    if (enemy.delay < enemy.waitDelay) return;
    // On top of the field scroll that the movement step still applies.
    enemy.transform()->SetPosition(enemy.MyPosition() + Vector3::down * (enemy.speed * step));
}

void EnemyState::Rush::End(Enemy& enemy) {
    enemy.SetWarningColor(engine::Color::white);
    enemy.attackType = AttackType::None;
    enemy.isPiercing = false;
    enemy.EndAttack();
}

void EnemyState::ReflectionAttack::Start(Enemy& enemy) {
    enemy.SetWarningColor(Enemy::WarningRed);
    Stop(enemy);
    AttackPose(enemy);
    enemy.isReflection = true;
    // Index 1 needs at least two children; with fewer, the reflection still runs, without this
    // object.
    if (enemy.effectObjs && enemy.effectObjs->childCount() > 1)
        enemy.effectObjs->GetChild(1)->gameObject()->SetActive(true);
}

void EnemyState::ReflectionAttack::Update(Enemy& enemy) {
    enemy.Reflection();
    if (enemy.CurrentAnimationTime() >= AnimationEnd) enemy.SetState(CommonState::Idle);
}

void EnemyState::ReflectionAttack::End(Enemy& enemy) {
    enemy.OffReflection();
    enemy.SetWarningColor(engine::Color::white);
    enemy.EndAttack();
}

// There is no Update override, so nothing here ends the pose; the change of state has to come from
// elsewhere.
void EnemyState::EmptyAttack::Start(Enemy& enemy) {
    Stop(enemy);
    AttackPose(enemy);
}

void EnemyState::EmptyAttack::End(Enemy& enemy) {
    enemy.EndAttack();
}

void EnemyState::CrowdControl::Start(Enemy& enemy) {
    enemy.StartStatusFreezing(enemy.statusNum);
    enemy.delay = 0.0f;
    enemy.freezing = true;
}

void EnemyState::CrowdControl::Update(Enemy& enemy) {
    enemy.delay += GameDeltaTime();
    if (enemy.delay <= Enemy::StatusTime || !enemy.freezing) return;
    enemy.EndStatusFreezing(enemy.statusNum);
    // Cleared before the state change, so that End finds nothing left to lift and the status is
    // not ended twice.
    enemy.freezing = false;
    enemy.SetState(CommonState::Idle);
    enemy.delay = 0.0f;
}

void EnemyState::CrowdControl::End(Enemy& enemy) {
    // Still set only when the state is left before its time is up; the status is then lifted here.
    if (!enemy.freezing) return;
    enemy.EndStatusFreezing(enemy.statusNum);
    enemy.freezing = false;
}

void EnemyState::Jump::Start(Enemy& enemy) {
    const bool animated = !EnemyKinds::Is(enemy.enemyData.enemyIndex, EnemyKinds::Jumpless);
    if (animated) SetBool(enemy, "Jump", true);
    // Played for every kind, the Jumpless ones included; only the Jump flag is withheld from them,
    // and End repeats the same test.
    if (engine::Animator* animator = enemy.Ani()) animator->Play("Jump_1");
    enemy.Jump();
}

void EnemyState::Jump::End(Enemy& enemy) {
    if (!EnemyKinds::Is(enemy.enemyData.enemyIndex, EnemyKinds::Jumpless)) SetBool(enemy, "Jump", false);
}

void EnemyState::Death::Start(Enemy& enemy) {
    enemy.SetDie();
    SetBool(enemy, "Death", true);
    // A pooled enemy can die many times, so the colour and the timer start afresh rather than from
    // the values of its last death.
    enemy.currentColor = engine::Color::white;
    enemy.activeDelay = 0.0f;
}

void EnemyState::Death::Update(Enemy& enemy) {
    enemy.SpriteFade();
    enemy.ActiveOff();
}

void EnemyState::Death::End(Enemy& enemy) {
    SetBool(enemy, "Death", false);
}
