/*
 * Moves live attacks frame by frame. SetAttackFunc reads the table row of an attack type, raises
 * the attack, prepares its state and installs a motion, which Attack::Update then runs. Phases and
 * timers live in the attack itself (attackState, angle, waitDelay), so the functions keep no state
 * between calls. Ending through ActiveOff clears the owner, the target and the motion, so an owner
 * waiting on onceAttack has to be released before it, and a motion returns right after it.
 */
#include "battle/attack/AttackFunction.h"

#include "battle/attack/Attack.h"
#include "battle/attack/AttackManager.h"
#include "battle/attack/AttackTypeTable.h"
#include "battle/core/CommonState.h"
#include "battle/core/SceneLink.h"
#include "battle/unit/UnitBase.h"
#include "battle/unit/UnitManager.h"
#include "common/MathfGraph.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

#include <array>
#include <cmath>

using engine::Vector3;

namespace {

using Motion = AttackTypeTable::Motion;

constexpr float FullTurn = 360.0f;
// A swing's period at speed 1, in seconds.
constexpr float SwingPeriod = 6.0f;
constexpr float OrbitRadius = 2.6f;
constexpr float ShieldGrowth = 0.2f;
constexpr float ShieldHold = -3.0f;
constexpr float ShieldGone = 0.1f;
constexpr float DashWait = 1.0f;
constexpr float DashReach = 0.1f;
constexpr float BatterWait = 0.01f;
constexpr float BatterFirstStep = 0.2f;
constexpr float BatterStepFactor = 0.9f;
constexpr float BatterLastWait = 0.5f;
constexpr int BatterHitKinds = 6;
constexpr int BatterEffectChild = 0;
constexpr int BatterEndParticles = 7;
constexpr int BatterJumpParticles = 8;
constexpr float OrbSwing = 1.4f;
constexpr float OrbShotEvery = 0.12f;
// At one shot per 0.12 seconds an orb stays out for at least 30 x 0.12 = 3.6 seconds of game time.
constexpr int OrbShots = 30;
constexpr int OrbShotImage = 29;
constexpr float OrbFirstReach = 2.5f;
constexpr float OrbReach = 1.25f;
constexpr float BlackHoleHit = 0.5f;
constexpr float SkillOnUnit = 1.5f;
constexpr float EnemySearchReach = 10.0f;

engine::Transform* CloseEnemy(Vector3 pt, float maxDis, float minDis) {
    return UnitManager::Instance().CloseEnemy(pt, maxDis, minDis);
}

engine::Transform* Child(const Attack& attack, int index) {
    engine::Transform* root = attack.transform();
    // An index past the last child gives null, and the helpers below then do nothing; negative
    // indexes are not checked.
    return index < root->childCount() ? root->GetChild(index) : nullptr;
}

void ShowChild(const Attack& attack, int index, bool on) {
    if (engine::Transform* child = Child(attack, index)) child->gameObject()->SetActive(on);
}

engine::ParticleSystem* Particles(const Attack& attack, int index) {
    engine::Transform* child = Child(attack, index);
    return child ? child->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
}

void SetCollider(const Attack& attack, bool on) {
    if (attack._collider2D) attack._collider2D->SetEnabled(on);
}

void SetAttackState(Attack& attack, int state) {
    // Keeps the animator in step with the phase. Motions that write attackState directly leave the
    // animator's parameter alone.
    attack.attackState = state;
    if (attack._animator) attack._animator->SetInteger("AttackState", state);
}

bool PointShown(const Attack& attack) {
    // activeInHierarchy is also false when a parent of the point is hidden, so hiding the whole
    // unit ends the attacks that follow it.
    return attack.attackPoint && attack.attackPoint->gameObject()->activeInHierarchy();
}

// The owner's once-only attack is over: it may fire again.
void ReleaseOwner(const Attack& attack) {
    // Has to run before ActiveOff; afterwards Owner() is null and onceAttack would stay set.
    if (UnitBase* owner = attack.Owner()) owner->onceAttack = false;
}

// The owner's range data value plus its range buff.
float OwnerRange(const Attack& attack) {
    float value = 0.0f;
    if (UnitBase* owner = attack.Owner()) {
        owner->GetDataValue(1, value);
        owner->GetBuffValue(1, value);
    }
    return value;
}

// How the straight family moves along y, and the sign of its time.
enum class Along { AgainstScroll, WithScroll, Scroll };

// Returns the frame's game time it moved by, for the flight time that follows.
float Fly(Attack& attack, Along along, bool byUpDir) {
    const float scroll = Attack::ScrollSpeed();
    // In the AgainstScroll case with byUpDir the sign below cancels this one, so the scroll pulls
    // down either way. At scroll 2 and a flight of 10, upDir 1 rises at 10 - 2 = 8 and upDir -1
    // falls at 10 + 2 = 12.
    const float drift = scroll * static_cast<float>(attack.upDir);
    const float flight = attack.dir.y * attack.moveSpeed;
    const float vertical = along == Along::AgainstScroll ? flight - drift
                           : along == Along::WithScroll  ? flight + drift
                                                         : scroll;
    // Sideways travel gets 2 units per second on top of moveSpeed: dir.x 0.5 at speed 8 moves at
    // 5. The z part is carried over unchanged.
    attack.moveDir = {attack.dir.x * (attack.moveSpeed + 2.0f), vertical, attack.moveDir.z};
    const float sign = byUpDir ? static_cast<float>(attack.upDir) : 1.0f;
    engine::Transform* at = attack.transform();
    const float step = GameDeltaTime();
    // The sign turns the whole vector, so with upDir -1 and byUpDir an attack travels against its
    // dir in x as well as in y.
    at->SetPosition(at->position() + attack.moveDir * (step * sign));
    return step;
}

// Four control points round the owner: the owner itself and three within `reach`.
void OrbPoints(Attack& attack, float reach) {
    // MathfGraph::Bezier reads these four points on each frame of the orb, so they must be filled
    // before the motion first runs.
    attack.randPositions.resize(4);
    UnitBase* owner = attack.Owner();
    const Vector3 centre = owner ? owner->MyPosition() : attack.transform()->position();
    attack.randPositions[0] = centre;
    for (int i = 1; i < 4; ++i) {
        const float a = engine::Random::Range(0.0f, reach);
        const float b = engine::Random::Range(0.0f, reach);
        const float angleA = engine::Random::Range(0.0f, FullTurn) * engine::Mathf::Deg2Rad;
        const float angleB = engine::Random::Range(0.0f, FullTurn) * engine::Mathf::Deg2Rad;
        // Each axis has its own radius and angle, so reach limits x and y separately.
        attack.randPositions[i] = centre + Vector3(a * std::cos(angleA), b * std::sin(angleB), 0.0f);
    }
}

void ShieldStep(Attack& attack, float growth, float lift, bool ownsOnce) {
    engine::Transform* at = attack.transform();
    if (attack.onOffAttack) {
        // The rate scales with the target size: maxAngle 2, multiValue 3 and growth 0.2 give 1.2
        // units of scale per second.
        at->SetLocalScale(at->localScale() +
                          Vector3::one * (GameDeltaTime() * attack.maxAngle * attack.multiValue * growth));
        if (attack.multiValue > 0.0f && at->localScale().x > attack.maxAngle) {
            attack.onOffAttack = false;
            // Scaling rests at full size with the sign already turned, so the next time
            // onOffAttack is switched on the shield shrinks.
            attack.multiValue = ShieldHold;
        } else if (attack.multiValue < 0.0f && at->localScale().x < ShieldGone) {
            if (ownsOnce) ReleaseOwner(attack);
            attack.ActiveOff(0);
            // The attack has ended here; going on would move it and run its timer after its
            // release.
            return;
        }
    }
    if (!PointShown(attack)) {
        if (ownsOnce) ReleaseOwner(attack);
        attack.ActiveOff(0);
        return;
    }
    at->SetPosition(attack.attackPoint->position() + Vector3::up * lift);
    attack.angle += GameDeltaTime();
    // moveSpeed holds seconds here, not a speed. The timer also runs during the growth, and when
    // it passes that time it starts the shrinking.
    if (attack.angle > attack.moveSpeed) {
        attack.angle = 0.0f;
        attack.onOffAttack = true;
    }
}

using MotionFunction = void (*)(Attack&);
// ActiveOffSkille must stay the last Motion value, and the table below must follow the
// enumeration's order, since the value is used as its index.
constexpr int MotionCount = static_cast<int>(Motion::ActiveOffSkille) + 1;
// The motion of each Motion value; Keep and Stand install none.
constexpr std::array<MotionFunction, MotionCount> Motions{
    nullptr,
    nullptr,
    AttackFunction::MoveMent,
    AttackFunction::MoveMentEffect,
    AttackFunction::Pursuit,
    AttackFunction::FireRoad,
    AttackFunction::Meteor,
    AttackFunction::SideStraight,
    AttackFunction::MaceRotation,
    AttackFunction::TwoHand,
    AttackFunction::FireFox,
    AttackFunction::ShieldAttack,
    AttackFunction::ShieldBoomAttack,
    AttackFunction::DashAttack,
    AttackFunction::DashConsecutiveHits,
    AttackFunction::TelekinesisAttack,
    AttackFunction::MultiAttack,
    AttackFunction::BlackHole,
    AttackFunction::OnceAttack,
    AttackFunction::ActiveOffSkille,
};

} // namespace

void AttackFunction::SetAttackFunc(Attack& attack, AttackType attackType) {
    const AttackTypeTable::Row& row = AttackTypeTable::Of(attackType);
    engine::Transform* at = attack.transform();
    // Done before the set-up, because the TargetEnemy search starts from the raised position.
    if (row.raise != 0.0f) at->SetPosition(at->position() + Vector3::up * row.raise);
    switch (row.setup) {
    case AttackTypeTable::Setup::None:
        break;
    case AttackTypeTable::Setup::Shield:
        attack.multiValue = 3.0f;
        attack.onOffAttack = true;
        attack.angle = 0.0f;
        // The full scale grows with damage but stays below 3.6: damage 65 gives -240 / 120 + 3.6 =
        // 1.6, and 185 gives 2.6. The damage must therefore be filled first.
        attack.maxAngle = -240.0f / (attack.damage + 55.0f) + 3.6f;
        break;
    case AttackTypeTable::Setup::Dash:
        // The animator starts from its defaults ("AttackState" 0) when the attack is shown.
        attack.attackState = 0;
        // The dash cannot hit while it waits; DashAttack switches the collider on when it sets
        // off. Child 0 shows the wait, child 1 the strike and child 2 the return.
        SetCollider(attack, false);
        ShowChild(attack, 0, true);
        break;
    case AttackTypeTable::Setup::Orb:
        OrbPoints(attack, OrbFirstReach);
        break;
    case AttackTypeTable::Setup::TargetEnemy:
        attack.target = CloseEnemy(at->position(), EnemySearchReach, row.targetMin);
        break;
    case AttackTypeTable::Setup::SideShot: {
        at->SetLocalScale({2.0f, 2.0f, 2.0f});
        const Vector3 right = attack.Owner() ? attack.Owner()->transform()->right() : Vector3::right;
        // The sprite's right is set against dir. With upDir -1, Fly also mirrors dir, so the
        // sprite then points the way it travels.
        at->SetRight(-right);
        attack.dir = right;
        break;
    }
    }
    // Stand and Keep both have a null entry in Motions, so Stand is cleared here, while Keep
    // leaves the motion already installed.
    if (row.motion == Motion::Stand) attack.attackFunc = nullptr;
    if (MotionFunction motion = Motions[static_cast<int>(row.motion)]) attack.attackFunc = motion;
}

void AttackFunction::MoveMent(Attack& attack) {
    const float step = Fly(attack, Along::AgainstScroll, true);
    // The step Fly moved by is reused, so the time flown matches the distance covered.
    if (attack.ArriveLifeTime(step)) attack.ActiveOff(0);
}

void AttackFunction::MoveMentEffect(Attack& attack) {
    const float step = Fly(attack, Along::AgainstScroll, true);
    if (!attack.ArriveLifeTime(step)) return;
    // Overrides the launch value so that the end of the flight makes an area hit of damageNum; the
    // next SetAttackInfo fills it again.
    attack.effectType = 1;
    attack.EffectActiveOff();
}

void AttackFunction::SideStraight(Attack& attack) {
    const float step = Fly(attack, Along::Scroll, true);
    if (attack.ArriveLifeTime(step)) attack.ActiveOff(0);
}

void AttackFunction::Pursuit(Attack& attack) {
    // When the target is dropped at close range, dir stays the current up direction, and the
    // flight time in MoveMent still ends the shot.
    attack.dir = attack.GetTargetPursuit();
    MoveMent(attack);
}

void AttackFunction::FireRoad(Attack& attack) {
    Fly(attack, Along::AgainstScroll, true);
    const UnitBase* owner = attack.Owner();
    // No flight time is counted: the fire lasts until its owner is gone, dies or starts to walk.
    if (!owner || owner->die || owner->commonState == CommonState::Walk) attack.ActiveOff(0);
}

void AttackFunction::Meteor(Attack& attack) {
    // The sign is not applied to the move here, so upDir only turns the scroll part: with upDir -1
    // the vertical speed is the flight minus the scroll.
    const float step = Fly(attack, Along::WithScroll, false);
    if (attack.ArriveLifeTime(step)) attack.EffectActiveOff();
}

void AttackFunction::MaceRotation(Attack& attack) {
    if (!PointShown(attack)) {
        attack.ActiveOff(0);
        return;
    }
    engine::Transform* at = attack.transform();
    at->SetPosition(attack.attackPoint->position());
    // At moveSpeed 3 a turn takes 6 / 3 = 2 seconds, which is 180 degrees per second.
    attack.angle += GameDeltaTime() * FullTurn / (SwingPeriod / attack.moveSpeed);
    if (attack.angle >= attack.maxAngle) {
        // The reach follows the owner's range once a turn.
        const float range = OwnerRange(attack);
        // The reach levels off as range grows: range 0 gives 18 / 65, about 0.28, range 100 gives
        // 118 / 65, about 1.8, and the limit is 218 / 65, about 3.35.
        const float reach = (range * 200.0f / (range + 100.0f) + 18.0f) / 65.0f;
        if (engine::Transform* head = Child(attack, 0)) head->SetLocalPosition({0.0f, reach, 0.0f});
        // The collider moves out with the head, so the hit area stays where the head is drawn.
        if (attack._collider2D) attack._collider2D->offset = {0.0f, reach};
        attack.angle = 0.0f;
    }
    at->SetEulerAngles({0.0f, 0.0f, -attack.angle});
}

void AttackFunction::TwoHand(Attack& attack) {
    if (!attack.attackPoint) {
        ReleaseOwner(attack);
        attack.ActiveOff(0);
        return;
    }
    const float range = OwnerRange(attack);
    // Range 120 gives 240 / 160 - 1.1 = 0.4 and range 360 gives 0.7; the radius stays below 0.9
    // however large the range.
    const float radius = range * 2.0f / (range + 40.0f) - 1.1f;
    // Angle 0 stands for -210 degrees, up and to the left for a positive radius, and a growing
    // angle turns clockwise.
    const float turn = -(attack.angle + 210.0f) * engine::Mathf::Deg2Rad;
    engine::Transform* at = attack.transform();
    const Vector3 centre = attack.attackPoint->position();
    at->SetPosition(centre + Vector3(radius * std::cos(turn), radius * std::sin(turn), 0.0f));
    attack.angle += GameDeltaTime() * 450.0f / (SwingPeriod / attack.moveSpeed);
    if (attack.angle >= attack.maxAngle) {
        // One swing is the whole attack, so the owner may fire again as soon as maxAngle is
        // reached.
        ReleaseOwner(attack);
        attack.angle = 0.0f;
        attack.ActiveOff(0);
        return;
    }
    at->SetUp((at->position() - centre).normalized());
    if (!PointShown(attack)) {
        ReleaseOwner(attack);
        attack.ActiveOff(0);
    }
}

void AttackFunction::FireFox(Attack& attack) {
    if (!attack.attackPoint) {
        attack.ActiveOff(0);
        return;
    }
    engine::Transform* at = attack.transform();
    const float turn = attack.angle * engine::Mathf::Deg2Rad;
    at->SetPosition(attack.attackPoint->position() + Vector3(std::cos(turn), std::sin(turn), 0.0f) * OrbitRadius);
    // The orbit keeps turning while the game clock is held.
    const float speed = engine::Random::Range(0.5f * attack.moveSpeed, attack.moveSpeed);
    attack.angle += engine::Time::deltaTime() * FullTurn / (SwingPeriod / speed);
    if (attack.angle >= attack.maxAngle) {
        // Passing maxAngle only starts the next round; the orbit ends when its attack point is
        // missing or hidden.
        attack.angle = 0.0f;
        at->SetRotation(engine::Quaternion::identity);
    }
    if (const UnitBase* owner = attack.Owner()) at->SetRight((at->position() - owner->MyPosition()).normalized());
    if (!PointShown(attack)) attack.ActiveOff(0);
}

void AttackFunction::ShieldAttack(Attack& attack) {
    ShieldStep(attack, ShieldGrowth, 0.0f, true);
}

void AttackFunction::ShieldBoomAttack(Attack& attack) {
    // Scales five times as fast as ShieldAttack, sits one unit above the point and leaves the
    // owner's onceAttack alone.
    ShieldStep(attack, 1.0f, 1.0f, false);
}

void AttackFunction::DashAttack(Attack& attack) {
    const UnitBase* owner = attack.Owner();
    if (owner && owner->die) {
        // Hidden, not ended: it stays in flight and its object is not handed out again.
        attack.gameObject()->SetActive(false);
        return;
    }
    engine::Transform* at = attack.transform();
    switch (attack.attackState) {
    case 0:
        if (!attack.WaitDelay(DashWait)) return;
        // Without an enemy in reach SetTarget aims straight up for limitDistance, so the dash
        // still takes place.
        attack.SetTarget(CloseEnemy(at->position(), attack.limitDistance, DashReach));
        SetAttackState(attack, 1);
        at->SetUp(attack.dir);
        SetCollider(attack, true);
        ShowChild(attack, 0, false);
        ShowChild(attack, 1, true);
        return;
    case 1:
        // The strike lasts its full flight time, at least limitDistance long, and does not stop at
        // the target.
        if (!attack.ArriveLifeTime(Fly(attack, Along::AgainstScroll, true))) return;
        if (owner && attack.target != owner->transform()) {
            attack.SetTarget(owner->transform());
            at->SetUp(Vector3::up);
            SetAttackState(attack, 2);
            attack.moveSpeed *= 0.5f;
            SetCollider(attack, false);
            ShowChild(attack, 1, false);
            ShowChild(attack, 2, true);
        }
        return;
    case 2: {
        // Aimed again each frame because the owner moves; if it is gone, the last aim point is
        // flown to. This phase ends by closeness, not by flight time.
        const Vector3 home = attack.target ? attack.target->position() : attack.targetPosition;
        attack.dir = (home - at->position()).normalized();
        Fly(attack, Along::AgainstScroll, true);
        if (!attack.TargetCloseDistance()) return;
        // Set back while the attack is still active, so that neither the phase nor the animator
        // carries over into the next use.
        SetAttackState(attack, 0);
        ShowChild(attack, 2, false);
        attack.ActiveOff(0);
        return;
    }
    default:
        return;
    }
}

void AttackFunction::DashConsecutiveHits(Attack& attack) {
    engine::Transform* at = attack.transform();
    switch (attack.attackState) {
    case 0: {
        if (!attack.WaitDelay(BatterWait)) return;
        const UnitBase* owner = attack.Owner();
        // Tier 1 with one added skill level gives 2 x 5 + 5 = 15 hits, queued as the kinds 0 to 5
        // over and over.
        const int hits = owner ? (owner->myTier + owner->addSkillLevel) * 5 + 5 : 5;
        attack.randIndex.clear();
        for (int k = 0; k < hits; ++k)
            attack.randIndex.push_back(k % BatterHitKinds);
        attack.SetTarget(CloseEnemy(at->position(), EnemySearchReach, DashReach));
        // Starts one unit below the target, or two units further up when no enemy was found.
        at->SetPosition(attack.target ? attack.target->position() + Vector3::down
                                      : at->position() + Vector3::up * 2.0f);
        if (engine::ParticleSystem* jump = Particles(attack, BatterJumpParticles)) jump->Play();
        attack.attackState = 1;
        ShowChild(attack, BatterEffectChild, true);
        if (attack._spriteRenderer) attack._spriteRenderer->SetEnabled(false);
        attack.skillDelay = BatterFirstStep;
        return;
    }
    case 1:
        at->SetPosition(at->position() + Vector3::up * GameDeltaTime());
        if (!attack.randIndex.empty()) {
            if (!attack.WaitDelay(attack.skillDelay)) return;
            // Drawn among the first (count mod 6) entries: the first entry when the count is a
            // multiple of 6.
            const int pick = engine::Random::Range(0, static_cast<int>(attack.randIndex.size()) % BatterHitKinds);
            // Child 0 is the batter effect, so hit kinds 0 to 5 use children 1 to 6.
            ShowChild(attack, attack.randIndex[pick] + 1, true);
            attack.randIndex.erase(attack.randIndex.begin() + pick);
            // The steps run 0.2, 0.18, 0.162 and so on, so apart from frame rounding the waits add
            // up to less than 0.2 / (1 - 0.9) = 2 seconds for any number of hits.
            attack.skillDelay *= BatterStepFactor;
            if (attack.randIndex.empty()) {
                if (engine::ParticleSystem* end = Particles(attack, BatterEndParticles)) end->Stop();
                if (engine::ParticleSystem* jump = Particles(attack, BatterJumpParticles)) jump->Stop();
            }
            return;
        }
        if (!attack.WaitDelay(BatterLastWait)) return;
        if (engine::ParticleSystem* end = Particles(attack, BatterEndParticles)) end->Play();
        // Ending in a later frame leaves the end particles and the sprite switched on for one
        // update before the object is hidden.
        attack.attackState = 3;
        ShowChild(attack, BatterEffectChild, false);
        if (attack._spriteRenderer) attack._spriteRenderer->SetEnabled(true);
        return;
    case 3:
        attack.attackState = 0;
        attack.ActiveOff(0);
        return;
    default:
        return;
    }
}

void AttackFunction::TelekinesisAttack(Attack& attack) {
    UnitBase* owner = attack.Owner();
    // The orb fires through its owner's attack service: each of the lobby's preview worlds has its
    // own; the scene's one serves an owner without.
    AttackManager* manager = owner ? dynamic_cast<AttackManager*>(owner->attackManager.get()) : nullptr;
    if (!manager) manager = SceneLink<AttackManager>::Find();
    if (!owner || !manager) {
        attack.ActiveOff(0);
        return;
    }
    if (attack.angle >= FullTurn) {
        attack.angle = 0.0f;
        OrbPoints(attack, OrbReach);
    }
    attack.angle += GameDeltaTime() * OrbSwing;
    engine::Transform* at = attack.transform();
    // The angle is taken in radians here. The absolute cosine stays within 0 to 1, so the orb
    // swings to and fro along the curve, about 1.1 seconds from one end to the other.
    at->SetPosition(MathfGraph::Bezier(std::fabs(std::cos(attack.angle)), attack.randPositions));
    if (!attack.WaitDelay(OrbShotEvery)) return;
    attack.SetTarget(CloseEnemy(at->position(), attack.limitDistance, 1.0f));
    // Spreads the shots sideways, after which dir is no longer exactly of length 1. It comes
    // before SetUp so that the orb points along the shot it fires.
    attack.dir.x += engine::Random::Range(-0.3f, 0.3f);
    at->SetUp(attack.dir);
    manager->CreateAttack(AttackType::Straight, OrbShotImage, *owner, at->position(), attack.dir, false, false);
    if (++attack.aniCount < OrbShots) return;
    // A new launch does not reset this count, so without it a reused orb would stop after its
    // first shot.
    attack.aniCount = 0;
    attack.ActiveOff(0);
}

void AttackFunction::MultiAttack(Attack& attack) {
    if (attack.attackState == 1) {
        // Until attackState is set to 1 from outside this motion, the attack stands still and
        // keeps turning to its target. From the next frame it flies along the last dir.
        attack.attackFunc = MoveMent;
        attack.attackState = 0;
        return;
    }
    attack.dir = attack.GetTagetDirection();
    attack.transform()->SetUp(attack.dir);
}

void AttackFunction::BlackHole(Attack& attack) {
    // The pull works in both phases, also before the collider is on.
    UnitManager::Instance().ComeMagneticEnemy(attack.transform()->position());
    if (attack.attackState == 0) {
        // Nothing moves here; the flight time serves as the delay before the collider is switched
        // on for BlackHoleHit seconds.
        if (!attack.ArriveLifeTime()) return;
        SetCollider(attack, true);
        attack.attackState = 1;
        return;
    }
    if (!attack.WaitDelay(BlackHoleHit)) return;
    attack.attackState = 0;
    attack.ActiveOff(0);
}

void AttackFunction::OnceAttack(Attack& attack) {
    // The attack lasts as long as the owner's attack point is shown; neither time nor distance
    // ends it.
    if (PointShown(attack)) return;
    ReleaseOwner(attack);
    attack.ActiveOff(0);
}

void AttackFunction::ActiveOffSkille(Attack& attack) {
    // Lasts a fixed 1.5 seconds of game time, whatever lifeTime says.
    if (!attack.WaitDelay(SkillOnUnit)) return;
    ReleaseOwner(attack);
    attack.ActiveOff(0);
}
