/*
 * Carries a pooled attack from launch to its end. SetAttackInfo fills it and puts it in flight,
 * Update runs the installed motion, and a hit, a block or a meeting with another attack can lead
 * to ActiveOff. ActiveOff needs the owner and the attack type for the skill count and the
 * follow-up, so it clears them only afterwards and then hides the object. Flight changes go
 * through SetUse, which keeps the home pool in step with the flag.
 */
#include "battle/attack/Attack.h"

#include "battle/attack/AttackPool.h"
#include "battle/core/LobbyScene.h"
#include "battle/core/SceneLink.h"
#include "battle/flow/InGameData.h"
#include "battle/squad/Player.h"
#include "battle/squad/PlayerManager.h"
#include "battle/unit/UnitBase.h"
#include "common/GameStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteShaderEffect.h"

#include <array>
#include <cstdint>

namespace {

// What happens to an attack that meets another one, by its own kind and the other's.
enum class Meeting : std::uint8_t {
    Nothing,
    Ends,
    EndsDestroyed,
    EndsSplintered,
    Blocks,
};

// The kinds index the table directly, so this must equal the number of AttackKind values.
constexpr int KindCount = 7;
using M = Meeting;
// Rows: own kind; columns: the other's kind, both in AttackKind order (None, Ranged, Physical, Magical,
// Invincibility, Shield, Ghost). A ghost passes everything and nothing touches it; an invincible attack
// (the area hits) is never stopped; a shield counts what it blocks.
constexpr std::array<std::array<Meeting, KindCount>, KindCount> Meetings{{
    {M::Ends, M::Ends, M::Ends, M::Ends, M::Ends, M::Ends, M::Nothing},
    {M::EndsDestroyed, M::EndsSplintered, M::EndsSplintered, M::EndsSplintered, M::EndsSplintered, M::EndsSplintered,
     M::Nothing},
    {M::Nothing, M::Nothing, M::EndsDestroyed, M::Nothing, M::EndsDestroyed, M::EndsDestroyed, M::Nothing},
    {M::Nothing, M::Nothing, M::Nothing, M::EndsDestroyed, M::EndsDestroyed, M::EndsDestroyed, M::Nothing},
    {M::Nothing, M::Nothing, M::Nothing, M::Nothing, M::Nothing, M::Nothing, M::Nothing},
    {M::Blocks, M::Blocks, M::Blocks, M::Blocks, M::Blocks, M::Blocks, M::Nothing},
    {M::Nothing, M::Nothing, M::Nothing, M::Nothing, M::Nothing, M::Nothing, M::Nothing},
}};

// Kinds outside the enumeration (a bad table value) meet nothing.
Meeting MeetingOf(AttackKind own, AttackKind other) {
    const int a = static_cast<int>(own);
    const int b = static_cast<int>(other);
    if (a < 0 || a >= KindCount || b < 0 || b >= KindCount) return Meeting::Nothing;
    // Both sides look up their own row: a Ranged attack (row 1) meeting a Physical one (column 2)
    // ends splintered, while the Physical one (row 2, column 1) flies on.
    return Meetings[a][b];
}

constexpr int EmberKind = 11;
constexpr int ShockWaveKind = 15;
constexpr int BatterEffect = 6;
constexpr float FreezeFloor = -2500.0f;
constexpr float FreezeCap = 30.0f;
constexpr float TargetLift = 1.0f;
constexpr float CloseDistance = 0.5f;
constexpr float PursuitTurn = 10.0f;
constexpr float PursuitDropDistance = 1.5f;

float DistanceXY(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector2::Distance(engine::Vector2(a), engine::Vector2(b));
}

} // namespace

Player* Attack::SquadOwner() const {
    // The cast gives null both for a missing owner and for one that is not a squad member, so
    // callers need a single check.
    return dynamic_cast<Player*>(Owner());
}

float Attack::ScrollSpeed() {
    const InGameData* run = SceneLink<InGameData>::Find();
    return run ? run->scrollSpeed : InGameData::NormalScrollSpeed;
}

float Attack::FlightTime(float distance, float speed) {
    return speed != 0.0f ? distance / speed : 0.0f;
}

void Attack::SetUse(bool inFlight) {
    use = inFlight;
    if (AttackPool* pool = homePool.get()) pool->MarkUse(*this);
}

void Attack::Awake() {
    _animator = GetComponentInChildren<engine::Animator>(true);
    _spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
    _collider2D = GetComponent<engine::Collider2D>();
    SetUse(false);
}

void Attack::OnEnable() {
    // The parameter is written again whenever the object is shown, so tier, isSkille and the layer
    // must be filled before that. It is 1-based: tier 0 is written as 1.
    if (_animator && !isSkille && gameObject()->layer == static_cast<int>(LayerName::Player))
        _animator->SetInteger("Tier", tier + 1);
}

void Attack::Update() {
    // The motion may end the attack and clear attackFunc during this call, so nothing here relies
    // on it afterwards.
    if (attackFunc) attackFunc(*this);
}

void Attack::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* object = other.gameObject();
    if (object->layer == gameObject()->layer) return;
    if (object->CompareTag("Attack")) {
        // Only this attack's fate is settled here. ActiveOff leaves attackKind alone, so the kind
        // can still be read from an opponent that has already ended.
        if (const Attack* opponent = object->GetComponent<Attack>()) GetAttribute(opponent->attackKind);
        return;
    }
    if (object->layer == WallLayer && object->CompareTag("Wall")) {
        if (auto* wall = object->GetComponent<engine::Animator>()) wall->Play("Gate");
    }
}

void Attack::SetAttackInfo(engine::Vector3 pt, float _damage, float _moveSpeed, float _limitDistance, float _knockBack,
                           int destroyImageNum, int damageImageNum, int _updir, int _effectType) {
    moveLifeTime = 0.0f;
    SetUse(true);
    transform()->SetPosition({pt.x, pt.y, 0.0f});
    effectType = _effectType;
    damage = _damage;
    moveSpeed = _moveSpeed;
    destroyNum = destroyImageNum;
    damageNum = damageImageNum;
    knockBack = _knockBack;
    upDir = _updir;
    limitDistance = _limitDistance;
    shiledCount = 0;
    // A range of 10 at speed 5 gives 2 seconds; a later SetTarget replaces this value.
    lifeTime = FlightTime(_limitDistance, _moveSpeed);
    if (!_spriteRenderer) return;
    // The sprite's shader effects are for high quality in battle only.
    const bool effectsOn = GameStatic::isQuality && !InLobbyScene();
    _spriteRenderer->gameObject()->ForEachComponent<engine::SpriteShaderEffect>(
        [&](engine::SpriteShaderEffect& effect) {
            effect.SetEnabled(effectsOn);
            // The pooled sprite may have flown with effects before, so switching them off also
            // puts the default material back.
            if (!effectsOn) _spriteRenderer->material = engine::SpriteRenderer::DefaultMaterial();
        });
}

void Attack::SetEffect(int dgNum, int dsNum) {
    damageNum = dgNum;
    destroyNum = dsNum;
}

void Attack::SetAttackPool(AttackPool& _attackPool) {
    attackPool = &_attackPool;
}

bool Attack::WaitDelay(float waitTime) {
    waitDelay += GameDeltaTime();
    if (waitDelay < waitTime) return false;
    // The excess is dropped, not carried over: a wait of 0.12 with frames of 0.05 comes true at
    // 0.15 and starts again from 0.
    waitDelay = 0.0f;
    return true;
}

bool Attack::ArriveLifeTime(float step) {
    moveLifeTime += step;
    // With a lifeTime of 0 the first step above 0 ends the flight, but a step of 0, as with a held
    // clock, does not.
    if (moveLifeTime <= lifeTime) return false;
    moveLifeTime = 0.0f;
    return true;
}

void Attack::SetTarget(engine::Transform* _target) {
    target = _target;
    const engine::Vector3 position = transform()->position();
    targetPosition = _target ? _target->position() : position + engine::Vector3::up * limitDistance;
    moveLifeTime = 0.0f;
    // The flight covers at least limitDistance, so a near target is flown past: 3 away with a
    // limit of 8 at speed 4 gives 2 seconds.
    targetDistance = engine::Mathf::Max(DistanceXY(position, targetPosition), limitDistance);
    lifeTime = FlightTime(targetDistance, moveSpeed);
    // Added after the distance is taken, so the lift bends dir without lengthening the flight.
    targetPosition.y += TargetLift;
    dir = (targetPosition - position).normalized();
}

bool Attack::TargetCloseDistance() {
    if (target) targetPosition = target->position();
    targetDistance = DistanceXY(transform()->position(), targetPosition);
    return targetDistance <= CloseDistance;
}

engine::Vector3 Attack::GetTagetDirection() const {
    if (!target) return engine::Vector3::up;
    return (target->position() + engine::Vector3::up * TargetLift - transform()->position()).normalized();
}

engine::Vector3 Attack::GetTargetPursuit() {
    if (target) {
        const engine::Vector3 position = transform()->position();
        const engine::Vector3 toward = (target->position() + engine::Vector3::up * TargetLift - position).normalized();
        // Subtracting the old up from ten times the wanted direction turns the attack almost fully
        // in one step: facing (0, 1) with the target at (1, 0) gives about (0.995, -0.1).
        transform()->SetUp((toward * PursuitTurn - transform()->up()).normalized());
        // Once the target is dropped, later calls return the unchanged up direction and the attack
        // flies straight on.
        if (DistanceXY(position, target->position()) < PursuitDropDistance) target.reset();
    }
    return transform()->up();
}

float Attack::GetDamage(engine::Vector3 effectPosition) {
    if (IAttackEffects* effects = effectManager.get())
        effects->EffectDamage(Owner(), effectPosition, damage, knockBack, damageNum, 0);
    // Comes after the area hit, which still needs the owner. Ending leaves damage untouched, so it
    // can be returned below.
    if (!piercingOn) ActiveOff(1);
    return damage;
}

bool Attack::FreezingStatus() {
    if (attackType != static_cast<int>(AttackType::Freezing)) return false;
    // The threshold rises with damage towards 30: 50 damage gives -2500 / 100 + 30 = 5 and 200
    // gives 20. At 33 or less it is below 0, so no roll succeeds.
    return FreezeFloor / (damage + 50.0f) + FreezeCap > static_cast<float>(engine::Random::Range(0, 101));
}

void Attack::EffectAction(int num) {
    if (num == 0) ShowSplinter();
    ActiveOff(0);
}

void Attack::OppositeDir(LayerName layerName) {
    gameObject()->layer = static_cast<int>(layerName);
    dir.y = -dir.y;
    // Makes up for upDir staying as it was. With scroll 1, an enemy shot (upDir -1, dir.y 1, speed
    // 5) falls at 6; returned with dir.y -1 and speed 7, it rises at 7 - 1 = 6.
    moveSpeed += 2.0f * ScrollSpeed();
    transform()->SetUp(-transform()->up());
    moveLifeTime = 0.0f;
}

void Attack::OffSkille() {
    if (!isSkille) return;
    if (Player* member = SquadOwner()) --member->skilleCount;
}

void Attack::LowerSkillCount() {
    if (!isSkille) return;
    Player* member = SquadOwner();
    if (!member) return;
    --member->skilleCount;
    // The telekinesis skill is held until its last orb ends.
    if (attackType == static_cast<int>(AttackType::Telekinesis) && member->skilleCount <= 0) {
        member->skilleCount = 0;
        member->isUsingSkill = false;
    }
}

void Attack::AreaHit(int kind, int addvalue) {
    if (IAttackEffects* effects = effectManager.get())
        effects->EffectDamage(Owner(), transform()->position(), damage, knockBack, kind, addvalue);
}

void Attack::FollowUp(int hitStatus) {
    UnitBase* owner = Owner();
    switch (static_cast<AttackType>(attackType)) {
    case AttackType::DashAttack:
        if (owner) owner->ActiveOnElement(true);
        break;
    case AttackType::EmberDrop:
        // Embers belong to a squad member; without one the drop simply ends.
        if (hitStatus == 1 && SquadOwner()) {
            // A tier of 2 with one added skill level gives 2 + 1 + 1 = 4 embers.
            for (int i = 0; i < owner->myTier + owner->addSkillLevel + 1; ++i)
                AreaHit(EmberKind, 0);
        }
        break;
    case AttackType::DashingBatter: {
        if (!owner || owner->die) break;
        IAttackEffects* effects = effectManager.get();
        engine::Transform* under = effects ? effectManager.component()->transform() : nullptr;
        if (under) effects->EffectETC(*under, transform()->position() + engine::Vector3::down, BatterEffect);
        owner->ActiveOnElement(true);
        if (!InLobbyScene()) {
            const Player* member = SquadOwner();
            if (PlayerManager* squad = member ? member->playerManager.get() : nullptr) squad->BubbleSort();
        }
        if (under) effects->EffectETC(*under, owner->MyPosition() + engine::Vector3::down, BatterEffect);
        break;
    }
    case AttackType::ShieldBoom:
        // The blocks counted by GetAttribute since launch are passed on as the hit's added value.
        AreaHit(ShockWaveKind, shiledCount);
        break;
    case AttackType::EffectAttack:
        // After GetDamage this is a second area hit, now at the attack's own position instead of
        // the struck point.
        if (hitStatus == 1) AreaHit(damageNum, 0);
        break;
    default:
        break;
    }
}

void Attack::ActiveOff(int hitStatus) {
    // These two steps must come first, as they read the owner and attackType. With both cleared, a
    // repeated call finds no count to lower and no follow-up to run.
    LowerSkillCount();
    FollowUp(hitStatus);
    attackType = -1;
    attackOwner.reset();
    target.reset();
    attackFunc = nullptr;
    SetUse(false);
    if (AttackPool* pool = attackPool.get()) pool->DelAttack(*this);
    gameObject()->SetActive(false);
}

void Attack::EffectActiveOff() {
    if (effectType == 1) {
        AreaHit(damageNum, 0);
    } else if (effectType == 0) {
        ShowDestroy();
    }
    ActiveOff(0);
}

void Attack::SetAttackActiveOff() {
    // Must run before the owner is cleared, or the owner's count of live skill shots would stay
    // too high.
    OffSkille();
    attackOwner.reset();
    status = -1;
    attackType = -1;
    target.reset();
    attackFunc = nullptr;
    SetUse(false);
    gameObject()->SetActive(false);
}

void Attack::ShowSplinter() {
    if (IAttackEffects* effects = effectManager.get())
        effects->ArrowEffect(_spriteRenderer ? _spriteRenderer->sprite : nullptr, transform()->position());
}

void Attack::ShowDestroy() {
    if (IAttackEffects* effects = effectManager.get()) effects->EffectDestroy(transform()->position(), destroyNum);
}

void Attack::GetAttribute(AttackKind opponentAttackKind) {
    switch (MeetingOf(attackKind, opponentAttackKind)) {
    case Meeting::Nothing:
        break;
    case Meeting::Ends:
        ActiveOff(0);
        break;
    case Meeting::EndsDestroyed:
        ActiveOff(0);
        // Works after the end because ActiveOff keeps the position, the sprite and destroyNum.
        ShowDestroy();
        break;
    case Meeting::EndsSplintered:
        ActiveOff(0);
        ShowSplinter();
        ShowDestroy();
        break;
    case Meeting::Blocks:
        ++shiledCount;
        break;
    }
}
