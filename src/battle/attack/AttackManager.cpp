/*
 * Turns an attack type and a unit into attack objects in flight. SetAttack reads the type's table
 * row and makes a single shot, a fan or a timed salvo, or hands over to the ember manager. A shot
 * fired by a unit goes through the same steps in a fixed order: taken from the pool, Aim, Fill,
 * Launch. Fill branches into the squad's figures, with skill, power and buffs, or the plainer ones
 * of an enemy. CreateSystemAttack fires without an owner and takes its figures from the caller.
 */
#include "battle/attack/AttackManager.h"

#include "battle/attack/Attack.h"
#include "battle/attack/AttackFunction.h"
#include "battle/attack/AttackPool.h"
#include "battle/attack/AttackTypeTable.h"
#include "battle/attack/CircleAttackManager.h"
#include "battle/attack/EmberAttackManager.h"
#include "battle/attack/MultiAttackManager.h"
#include "battle/core/BattleSound.h"
#include "battle/core/CommonState.h"
#include "battle/core/LobbyScene.h"
#include "battle/enemy/Enemy.h"
#include "battle/enemy/Trap.h"
#include "battle/squad/Player.h"
#include "battle/squad/PlayerManager.h"
#include "battle/unit/UnitBase.h"
#include "battle/unit/UnitManager.h"
#include "common/EffectSoundTypes.h"
#include "common/LayerName.h"
#include "common/SkillData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <algorithm>

using engine::Vector3;

namespace {

using Table = AttackTypeTable;

// Stats by index: damage, range, knock-back and bullet speed.
constexpr int DamageStat = 0;
constexpr int RangeStat = 1;
constexpr int KnockBackStat = 3;
constexpr int SpeedStat = 4;
// Range stats and table lengths count hundredths of a unit.
constexpr float StatUnit = 0.01f;
// A fan leans less as its shots get faster: k = s / (s + 2.35).
constexpr float FanSpeedBase = 2.35f;
constexpr float AimReach = 10.0f;
constexpr float AimMinimum = 1.0f;
constexpr int BreathSound = 4;
// Each wait of a salvo is this share of the one before: 0.5 s, then 0.45 s, then 0.405 s.
constexpr float SalvoWaitFactor = 0.9f;
constexpr int AttackPointChild = 1;

// The row of a unit of no known kind: no kind, no speed, no range, no effects.
const UnitBaseData NoRow{};

// The row a unit's shots take their kind, speed, range and effects from: the player row of a squad
// member, the enemy row of an enemy, the trap row of a trap.
const UnitBaseData& ShotRow(const UnitBase& unit) {
    // A unit of no known kind falls through to NoRow, so callers can read the row without a null
    // check.
    if (const auto* member = dynamic_cast<const Player*>(&unit)) return member->playerData;
    if (const auto* enemy = dynamic_cast<const Enemy*>(&unit)) return enemy->enemyData;
    if (const auto* trap = dynamic_cast<const Trap*>(&unit); trap && trap->trapData) return *trap->trapData;
    return NoRow;
}

// The squad manager a squad member serves; none for other units and in the lobby's preview.
PlayerManager* SquadOf(const Player* member) {
    return member ? member->playerManager.get() : nullptr;
}

Vector3 SingleDirection(Table::Aim aim, const UnitBase& unit) {
    switch (aim) {
    case Table::Aim::Up:
        return Vector3::up;
    case Table::Aim::ShootTarget: {
        const Vector3 target = unit.shootTarget;
        // A target vector shorter than 0.00001 gives no usable direction, so the shot goes
        // straight up instead.
        return target.sqrMagnitude() < 1e-10f ? Vector3::up : target;
    }
    case Table::Aim::Right:
        return Vector3::right;
    case Table::Aim::Zero:
        return Vector3::zero;
    }
    return Vector3::up;
}

// The unit hides to charge as its own attack; the squad closes up behind it.
void HideForCharge(UnitBase& unit) {
    unit.ActiveOnElement(false);
    if (InLobbyScene()) return;
    if (PlayerManager* squad = SquadOf(dynamic_cast<const Player*>(&unit))) squad->ActiveSort();
}

} // namespace

void AttackManager::Awake() {
    onceAttackList = {AttackType::None, AttackType::Shield, AttackType::Mace, AttackType::TwohandedSword};
}

// Takes the type as an int because that is how an attack stores it.
bool AttackManager::CheckOnceAttack(int attackType) const {
    return std::find(onceAttackList.begin(), onceAttackList.end(), static_cast<AttackType>(attackType)) !=
           onceAttackList.end();
}

Vector3 AttackManager::GetDirType(int type) {
    // The sideways part is small because the salvo routine multiplies it by the bullet speed: 0.1
    // at speed 5 becomes 0.5, against 1 upwards.
    if (type == 1) return {engine::Random::Range(-0.1f, 0.1f), 1.0f, 0.0f};
    return Vector3::up;
}

void AttackManager::SetAttack(AttackType attackType, UnitBase& unit, bool isEnemy, bool isSkille) {
    const Table::Row& row = Table::Of(attackType);
    switch (row.creation) {
    case Table::Creation::Nothing:
        return;
    case Table::Creation::Single:
        // The owner is hidden only when an attack was really made; if the pool gives none, the
        // unit stays visible.
        if (CreateAttack(attackType, unit, SingleDirection(row.aim, unit), isEnemy, isSkille) &&
            row.extra == Table::Extra::HideOwner)
            HideForCharge(unit);
        return;
    case Table::Creation::Fan: {
        const float speed = ShotRow(unit).bulletSpeed;
        // k runs from 0 for a shot without speed towards 1 for very fast ones; at speed 2.35 it is
        // 0.5.
        const float k = speed / (speed + FanSpeedBase);
        const Table::Fan& fan = row.fan;
        // The halving is in whole numbers and i = 0 is included, so a fan has an odd number of
        // shots: a count of 3 runs -1, 0, 1, and both 4 and 5 run -2 to 2.
        for (int i = -(fan.count / 2); i <= fan.count / 2; ++i) {
            // With slope 0.2, lean 0.1, k 0.5, spread 1 and offset 0, the shots lean by 0.2 x i:
            // -0.2, 0 and 0.2 for a count of 3. The offset shifts the whole fan sideways.
            const float x = (fan.slope * k + fan.lean) * static_cast<float>(i) * fan.spread + fan.offset;
            CreateAttack(attackType, unit, {x, 1.0f, 0.0f}, isEnemy, isSkille);
        }
        return;
    }
    case Table::Creation::Salvo:
        SetSalvo(attackType, unit, isEnemy, isSkille);
        return;
    case Table::Creation::LaunchEmbers:
        if (emberAttackManager)
            emberAttackManager->EmberBulletsOn(
                UnitManager::Instance().CloseEnemy(unit.MyPosition(), unit.GetApplyStats(RangeStat), 0.0f));
        return;
    }
}

// Does what the type asks for at the start, works out the number of shots and leaves the firing to
// the CreateAttack routine, which goes on over later frames.
void AttackManager::SetSalvo(AttackType attackType, UnitBase& unit, bool isEnemy, bool isSkille) {
    const Table::Row& row = Table::Of(attackType);
    const Table::Salvo& salvo = row.salvo;
    CallBack::CallBackVoid done;
    switch (row.extra) {
    case Table::Extra::PlaySound:
        BattleSound::Play(EffectSoundTypes::InGame, BreathSound, transform()->position());
        break;
    case Table::Extra::StartSkill:
        if (auto* member = dynamic_cast<Player*>(&unit)) member->isUsingSkill = true;
        break;
    case Table::Extra::ReleaseGroup:
        // The group is captured when the salvo starts and tested again when it ends. The routine
        // calls this however its loop ends, so the shots of a salvo cut short are released too.
        done = [group = multiAttackManager] {
            if (group) group->StartCoroutine(group->MultiOn());
        };
        break;
    case Table::Extra::None:
    case Table::Extra::HideOwner:
        break;
    }
    // With 3 shots, 1 more per tier, tier 2 and 1 added skill level this gives 3 + 1 x (2 + 1) =
    // 6.
    int shots = salvo.shots + salvo.shotsPerTier * (unit.myTier + unit.addSkillLevel);
    if (salvo.skillShots) unit.GetStats(shots);
    // The unit goes in as a Ref, not as a reference, because it may be gone before the last shot.
    StartCoroutine(CreateAttack(attackType, engine::Ref<UnitBase>(&unit), isEnemy, salvo.dirType, salvo.firstWait,
                                shots, isSkille, std::move(done)));
}

// Comes before Fill, since ApplyDetail looks up its row by the attack type stored here and may
// replace the direction set here.
void AttackManager::Aim(Attack& attack, AttackType attackType, UnitBase& unit, Vector3 dir) {
    attack.attackOwner = &unit;
    attack.attackType = static_cast<int>(attackType);
    attack.dir = dir;
    attack.transform()->SetUp(dir);
}

void AttackManager::Fill(Attack& attack, UnitBase& unit, bool isEnemy, bool isSkille) {
    if (isEnemy) {
        // The number of arguments picks the overload: without the skill flag it is the enemy
        // version, which uses no skill, squad or buff figures.
        SetAttackInfo(attack, unit);
        attack.gameObject()->layer = static_cast<int>(LayerName::Enemy);
    } else {
        SetAttackInfo(attack, unit, isSkille);
        attack.gameObject()->layer = static_cast<int>(LayerName::Player);
    }
}

// Activation comes last, so the object wakes with its figures, place and motion already set.
void AttackManager::Launch(Attack& attack, AttackType attackType) {
    AttackFunction::SetAttackFunc(attack, attackType);
    attack.gameObject()->SetActive(true);
}

Attack* AttackManager::CreateAttack(AttackType attackType, UnitBase& unit, Vector3 dir, bool isEnemy, bool isSkille) {
    Attack* attack = attackPool ? attackPool->Pop_Attack(unit.GetAttackImage(isSkille), isEnemy) : nullptr;
    if (!attack) return nullptr;
    Aim(*attack, attackType, unit, dir);
    // A skill shot leaves lastAttack alone, so it keeps pointing to the unit's last ordinary
    // attack; the shots of a salvo do not set it either.
    if (!isSkille) unit.lastAttack = attack;
    Fill(*attack, unit, isEnemy, isSkille);
    Launch(*attack, attackType);
    return attack;
}

Attack* AttackManager::CreateAttack(AttackType attackType, int attackImageIndex, UnitBase& unit, Vector3 position,
                                    Vector3 dir, bool isEnemy, bool isSkille) {
    Attack* attack = attackPool ? attackPool->Pop_Attack(attackImageIndex, isEnemy) : nullptr;
    if (!attack) return nullptr;
    Aim(*attack, attackType, unit, dir);
    if (!isSkille) unit.lastAttack = attack;
    Fill(*attack, unit, isEnemy, isSkille);
    // Fill works out a start from the unit, so the caller's position has to be written after it,
    // and before Launch sets up the motion.
    attack->transform()->SetPosition(position);
    Launch(*attack, attackType);
    return attack;
}

// Fires up to maxCount shots, at most one a frame, with shrinking waits between them. The unit is
// tested again after each suspension, before anything reads it.
engine::Routine AttackManager::CreateAttack(AttackType attackType, engine::Ref<UnitBase> unit, bool isEnemy,
                                            int dirType, float waitDelay, int maxCount, bool isSkille,
                                            CallBack::CallBackVoid callBack) {
    float delay = 0.0f;
    int count = 0;
    for (bool first = true;; first = false) {
        // The first pass skips the count test, so even with a maxCount of 0 one shot goes out if
        // the first frame's time already covers the wait; if not, the second pass ends the salvo.
        if (!first && count >= maxCount) break;
        // A unit gone ends its salvo; an enemy's ends when it stops attacking.
        if (!unit || (isEnemy && unit->commonState != CommonState::Attack)) break;
        delay += GameDeltaTime();
        if (delay < waitDelay) {
            co_await engine::NextFrame{};
            continue;
        }
        Attack* attack = attackPool ? attackPool->Pop_Attack(unit->GetAttackImage(isSkille), isEnemy) : nullptr;
        // An empty pool ends the salvo instead of waiting for an object; the callback still runs.
        if (!attack) break;
        Vector3 dir = GetDirType(dirType);
        if (dirType == 1) dir.x *= ShotRow(*unit).bulletSpeed;
        Aim(*attack, attackType, *unit, dir);
        Fill(*attack, *unit, isEnemy, isSkille);
        Launch(*attack, attackType);
        // Time beyond the wait is dropped, not carried over, so a long frame does not bring the
        // next shot forward.
        delay = 0.0f;
        ++count;
        waitDelay *= SalvoWaitFactor;
        co_await engine::NextFrame{};
    }
    if (callBack) callBack();
}

// Builds the figures of a squad shot: unit stats, then skill factors, then squad power and buffs.
// ApplyDetail adjusts start, upDir and effectType before they are handed to the attack.
void AttackManager::SetAttackInfo(Attack& attack, UnitBase& player, bool isSkille) {
    auto* member = dynamic_cast<Player*>(&player);
    float damage = player.GetApplyStats(DamageStat);
    float speed = player.GetApplyStats(SpeedStat);
    float range = player.GetApplyStats(RangeStat);
    float knockBack = player.GetApplyStats(KnockBackStat);
    const UnitBaseData* row = &ShotRow(player);
    const SkillData* skill = isSkille && member ? member->skillData.get() : nullptr;
    if (skill) {
        damage *= skill->attackDamage;
        knockBack *= skill->knockBack;
        speed *= skill->bulletSpeed;
        range *= skill->bulletLength;
        // The skill's row replaces the unit's as a whole, so the attack kind and both hit effects
        // below come from the skill too.
        row = skill;
    } else if (!isSkille) {
        attack.tier = player.myTier + player.addSkillLevel;
    }
    const PlayerManager* squad = SquadOf(member);
    const float power = squad ? squad->GetPowerValue() : 1.0f;
    const float rangeFactor = squad ? squad->GetRangeValue() : 1.0f;
    Vector3 start = player.MyPosition();
    if (member) start = start + member->playerData.attackPosition;
    // Without the squad's buffs (the lobby's preview) they are at rest: 100 % damage, range + 1.
    const bool buffed = member && member->buffSystem;
    const float damageBuff = buffed ? member->BuffDamage() : 1.0f;
    const float rangeBuff = buffed ? member->BuffRange() : 1.0f;
    attack.isSkille = isSkille;
    // Counts shots, not uses: a skill salvo of 6 adds 6.
    if (isSkille && member) ++member->skilleCount;
    attack.attackKind = row->attackKind;
    int upDir = 1;
    int effectType = 0;
    ApplyDetail(attack, player, start, upDir, effectType);
    engine::Transform* body = player.transform();
    // The attack point is the body's second child; a unit with fewer than two children gives none.
    attack.attackPoint = AttackPointChild < body->childCount() ? body->GetChild(AttackPointChild) : nullptr;
    // The range buff is added in hundredths before the conversion: a range of 500 with factor 1.2
    // and buff 1 gives (600 + 1) x 0.01 = 6.01 units.
    attack.SetAttackInfo(start, damage * power * damageBuff, speed, (range * rangeFactor + rangeBuff) * StatUnit,
                         knockBack, row->bulletEffectImageDestroy, row->bulletEffectImageDamage, upDir, effectType);
}

void AttackManager::ApplyDetail(Attack& attack, UnitBase& player, Vector3& start, int& upDir, int& effectType) {
    const Table::Squad& details = Table::Of(attack.attackType).squad;
    // Every squad shot takes its piercing from its type, so a reused object never keeps that of its
    // last shot.
    attack.piercingOn = details.piercing;
    // A status or angle of 0 in the table means the type sets none, and the attack's own value
    // stays.
    if (details.status != 0) attack.status = details.status;
    if (details.maxAngle != 0.0f) attack.maxAngle = details.maxAngle;
    engine::Transform* at = attack.transform();
    switch (details.detail) {
    case Table::Detail::None:
        break;
    case Table::Detail::Falling:
        // Starts at twice the unit's range above it: a range stat of 300 gives 6 units. Squad
        // factor, skill and buffs do not count here.
        start.y += 2.0f * player.GetApplyStats(RangeStat) * StatUnit;
        attack.dir = Vector3::down;
        upDir = -1;
        effectType = 1;
        break;
    case Table::Detail::ScatteredFall:
        // x is replaced, not shifted, so these fall anywhere from -4 to 4 wherever the unit
        // stands, from 1 to 2 ranges above the start.
        start.x = engine::Random::Range(-4.0f, 4.0f);
        start.y += player.GetApplyStats(RangeStat) * StatUnit * engine::Random::Range(1.0f, 2.0f);
        attack.dir = Vector3::down;
        upDir = -1;
        effectType = 1;
        break;
    case Table::Detail::OwnPosition:
        // Drops the member's attackPosition offset added by the caller.
        start = player.MyPosition();
        break;
    case Table::Detail::AimAtEnemy: {
        const Vector3 from = player.MyPosition();
        engine::Transform* enemy = UnitManager::Instance().CloseEnemy(from, AimReach, AimMinimum);
        Vector3 aim = enemy ? (enemy->position() - from).normalized() : Vector3::up;
        // A target too far off the unit's own up direction is given up: with a limit of 45, one at
        // 60 degrees makes the shot go straight up.
        if (engine::Vector2::Angle(engine::Vector2(aim), engine::Vector2(player.transform()->up())) > details.value)
            aim = Vector3::up;
        attack.dir = aim;
        at->SetUp(aim);
        break;
    }
    case Table::Detail::Spread:
        // Only the sideways part changes. Unless the type turns its shots, the object keeps the
        // facing Aim gave it while its flight leans.
        attack.dir.x = engine::Random::Range(-details.value, details.value);
        if (details.turns) at->SetUp(attack.dir);
        break;
    case Table::Detail::Flip:
        at->SetEulerAngles(engine::Random::Range(0, 2) == 0 ? Vector3(0.0f, 180.0f, 0.0f) : Vector3::zero);
        break;
    case Table::Detail::Orbit:
        if (circleAttackManager) {
            // The circle is set up again only when its owner changes, so further shots of the same
            // unit join the one already there.
            if (circleAttackManager->player != &player) circleAttackManager->SetUnit(player);
            circleAttackManager->SetAttack(attack);
        }
        break;
    case Table::Detail::Group:
        // The shot joins the group now and is scattered by up to 2 units sideways and 0.5 in
        // height; SetSalvo's callback releases the group after the last shot.
        if (multiAttackManager) multiAttackManager->AddMulti(attack);
        start.x += engine::Random::Range(-2.0f, 2.0f);
        start.y += engine::Random::Range(-0.5f, 0.5f);
        break;
    case Table::Detail::ChildOfUnit:
        // As a child of the unit the attack moves along with it.
        at->SetParent(player.transform());
        break;
    }
}

void AttackManager::SetAttackInfo(Attack& attack, UnitBase& unit) {
    const UnitBaseData& row = ShotRow(unit);
    attack.attackKind = row.attackKind;
    // An enemy or trap shot has a fixed damage of 1 and no knock-back. Speed and length come
    // straight from its row: a length of 350 is 3.5 units.
    attack.SetAttackInfo(unit.MyPosition(), 1.0f, row.bulletSpeed, row.bulletLength * StatUnit, 0.0f,
                         row.bulletEffectImageDestroy, row.bulletEffectImageDamage, -1, 0);
}

// Unlike Launch this does not activate the object. With style 0 the attack is handed to the ember
// manager before it gets its motion.
void AttackManager::SetAttackFunc(int attackStyle, Attack& attack, AttackType attackType) {
    if (attackStyle == 0 && emberAttackManager) emberAttackManager->AddEmberBoom(attack);
    AttackFunction::SetAttackFunc(attack, attackType);
}

void AttackManager::CreateSystemAttack(AttackType attackType, int attackImageIndex, Vector3 position, Vector3 dir,
                                       float _damage, float _moveSpeed, float _length, float _knockBack,
                                       int _destroyEffect, int _damagedEffect) {
    Attack* attack = attackPool ? attackPool->Pop_Attack(attackImageIndex, false) : nullptr;
    if (!attack) return;
    attack->attackType = static_cast<int>(attackType);
    // A pooled object may still name the owner of its last shot, so the link is cleared.
    attack->attackOwner.reset();
    attack->piercingOn = true;
    attack->dir = dir;
    attack->transform()->SetUp(dir);
    attack->gameObject()->layer = static_cast<int>(LayerName::Player);
    attack->attackKind = AttackKind::Invincibility;
    // _length is passed on as it is, so the caller gives it in units, not in the hundredths the
    // stats use.
    attack->SetAttackInfo(position, _damage, _moveSpeed, _length, _knockBack, _destroyEffect, _damagedEffect, 1, -1);
    Launch(*attack, attackType);
}
