/*
 * Runs one squad unit: it charges and fires attacks and skills, takes hits, falls and can be
 * revived. Setup has a fixed order: the row data comes first, then equipment, then SettleIn, which
 * computes applyStats, sets the look and lends the unit's buff. After that Update advances the
 * timers, which hand shots to the attack manager. Hits arrive through the two SetDamaged methods,
 * whose fatal outcomes go through FallBy to SetDie. The lobby preview uses the same unit without
 * run state or squad manager, so both links are tested before use.
 */
#include "battle/squad/Player.h"

#include "battle/core/GameTime.h"
#include "battle/core/LobbyScene.h"
#include "battle/core/SceneLink.h"
#include "battle/field/CameraSetting.h"
#include "battle/flow/InGameData.h"
#include "battle/squad/PlayerManager.h"
#include "battle/unit/UnitManager.h"
#include "battle/unit/UnitStat.h"
#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/LayerName.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteShaderEffect.h"
#include "ui/SoundSystem.h"

#include <algorithm>
#include <cstddef>

namespace {

using engine::Mathf;

// The skill types whose delay shortens by 0.9 per skill level.
bool ShortensWithLevel(AttackType type) {
    switch (type) {
    case AttackType::Meteor:
    case AttackType::DashAttack:
    case AttackType::DashingBatter:
    case AttackType::EffectAttack:
    case AttackType::ActiveSkille:
        return true;
    default:
        return false;
    }
}

float Power(float base, int exponent) {
    return Mathf::Pow(base, static_cast<float>(exponent));
}

float AttackTypeValue(int attackType, int tier) {
    return GameDefine::GetAttackTypeDamageValue(static_cast<AttackType>(attackType), tier);
}

// The unit's child 1 is the point its shots start from; a unit with fewer than two children has
// none.
engine::GameObject* ShotOrigin(const engine::Transform& unit) {
    return unit.childCount() > 1 ? unit.GetChild(1)->gameObject() : nullptr;
}

} // namespace

void Player::Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* target = object.get()) target->SetActive(on);
}

// An index outside the list does nothing, so callers can pass a computed number such as a shield
// count.
void Player::Show(const std::vector<engine::Ref<engine::GameObject>>& objects, int index, bool on) {
    if (index >= 0 && index < static_cast<int>(objects.size())) Show(objects[static_cast<std::size_t>(index)], on);
}

void Player::Awake() {
    UnitBase::Awake();
    // Built here because Start and Update use it without testing it.
    stateMachine = std::make_unique<StateMachine<Player>>(*this);
    // The battle's run state; the lobby preview has none.
    inGameData = SceneLink<InGameData>::Find();
    fieldType = FieldType::Player;
}

void Player::Start() {
    // A unit that joined, or already fell, in the frame it was made keeps the state it was given.
    if (playerState && !stateMachine->GetState()) stateMachine->SetCurrentState(playerState->IDLE());
}

void Player::Update() {
    stateMachine->StateUpdate();
    AttackTimer();
    SkillTimer();
    BatteryShield();
    // A leaving unit climbs every frame until MoveMent ends it above LeaveHeight.
    if (leaveTeam) MoveMent(engine::Vector3::up);
    Protection();
}

float Player::Haste() const {
    return playerManager ? playerManager->GetHasteValue() : 1.0f;
}

float Player::ScrollSpeed() const {
    return inGameData ? inGameData->scrollSpeed : InGameData::NormalScrollSpeed;
}

void Player::Voice(char event, float& sinceLast, float& gap, float nextMin, float nextMax) {
    if (!IsHero()) return;
    sinceLast += engine::Time::deltaTime();
    if (sinceLast <= gap) return;
    SoundSystem::Instance().PlayVoiceSound(soundName + event + std::to_string(engine::Random::Range(0, 5)), false);
    gap = engine::Random::Range(nextMin, nextMax);
    sinceLast = 0.0f;
}

// Delays are counted in sixtieths of a game second. With applyStats[2] at 90 and all factors at 1,
// a shot comes every 1.5 seconds, or every 0.75 when fastAttack is 2.
void Player::AttackTimer() {
    if (die || onceAttack) return;
    attackDelay += fastAttack * GameDeltaTime() * 60.0f;
    if (attackDelay < applyStats[2] * synergyAttackDelay * Haste()) return;
    Voice('8', generalAttackSoundDelay, randAttackSound, 5.0f, 20.0f);
    attackDelay = 0.0f;
    ++attackCount;
    const auto type = static_cast<AttackType>(playerData.attackType);
    if (IAttackManager* attacks = attackManager.get()) {
        attacks->SetAttack(type, *this, false, false);
        // An attack of this sort is fired a single time; the flag stops this timer until SetData
        // clears it for the next use.
        if (attacks->CheckOnceAttack(playerData.attackType)) onceAttack = true;
    }
    // A gun reloads after six shots: two more attack periods.
    if (type == AttackType::Gun && attackCount > 5) {
        attackCount = 0;
        // The timer was zeroed above, so with applyStats[2] at 90 it drops to -180, and the next
        // shot needs 270 units instead of 90 while the other factors are 1.
        attackDelay -= 2.0f * applyStats[2];
    }
}

void Player::SkillTimer() {
    if (!isSkille || die) return;
    // Drawn before the checks below, so the bar keeps following the unit even while charging is
    // halted.
    SetGaugeBar(maxSkilleTime(), skilleDelay);
    // The charge is frozen here, not lost: it goes on from the same value once the count drops or
    // the running skill ends.
    if (skilleCount >= bulletMaxCount || isUsingSkill) return;
    skilleDelay += fastAttack * GameDeltaTime() * 60.0f;
    // A dash charges the skill but never fires it.
    if (inGameData && inGameData->booster) return;
    // Charge gathered during a dash is kept, so a skill that filled up meanwhile can fire on the
    // first update after it.
    if (skilleDelay < maxSkilleTime()) return;
    Voice('5', skillAttackSoundDelay, randSkillAttackSound, 10.0f, 15.0f);
    skilleDelay = 0.0f;
    PlaySkill();
}

// Armour 0 restores one shield charge per period, and only when none is left. The timer restarts
// even if a charge was still there, so charges do not pile up.
void Player::BatteryShield() {
    if (isWearItem != 0 || die || GameStatic::stageType == StageType::Endless) return;
    shiledBatteryDelay += engine::Time::deltaTime();
    if (shiledBatteryDelay < shiledBatteryTime) return;
    if (shiled == 0) {
        shiled = 1;
        Show(equipmentEffects, 0, true);
    }
    shiledBatteryDelay = 0.0f;
}

void Player::Protection() {
    if (!isInvincibility) return;
    invincibilityDelay += GameDeltaTime();
    if (invincibilityDelay >= invincibilityTime) isInvincibility = false;
}

int Player::GetAttackImage(bool isSkille) {
    attackImageIndex = isSkille ? (skillData ? skillData->bulletImageType : 0) : playerData.bulletImageType;
    return UnitBase::GetAttackImage(isSkille);
}

void Player::SetState(int state) {
    if (!playerState) return;
    switch (static_cast<CommonState>(state)) {
    case CommonState::Walk:
        stateMachine->ChangeState(playerState->RUN());
        break;
    case CommonState::Death:
        stateMachine->ChangeState(playerState->DEATH());
        break;
    case CommonState::Idle:
        stateMachine->ChangeState(playerState->IDLE());
        break;
    default:
        // Leaves before commonState is written, so that field does not name a state the machine
        // was never given.
        return;
    }
    commonState = static_cast<CommonState>(state);
}

// Adds to value rather than setting it, so the caller must initialise it and can sum this with
// GetDataValue.
void Player::GetBuffValue(int index, float& value) {
    switch (static_cast<UnitStat>(index)) {
    case UnitStat::Damage:
        value += BuffDamage();
        break;
    case UnitStat::Length:
        value += BuffRange();
        break;
    case UnitStat::AttackDelay:
        value += BuffSpeed();
        break;
    default:
        break;
    }
}

void Player::GetDataValue(int index, float& value) {
    const PlayerManager* squad = playerManager.get();
    switch (static_cast<UnitStat>(index)) {
    case UnitStat::Damage:
        value += applyStats[0] * synergyDamage * (squad ? squad->GetPowerValue() : 1.0f);
        break;
    case UnitStat::Length:
        value += applyStats[1] * synergyAttackLength * (squad ? squad->GetRangeValue() : 1.0f);
        break;
    case UnitStat::AttackDelay:
        value += applyStats[2] * synergyAttackDelay * Haste();
        break;
    case UnitStat::KnockBack:
        value += applyStats[3];
        break;
    case UnitStat::BulletSpeed:
        value += applyStats[4];
        break;
    case UnitStat::DestroyImage:
        value += static_cast<float>(playerData.bulletEffectImageDestroy);
        break;
    case UnitStat::DamagedImage:
        value += static_cast<float>(playerData.bulletEffectImageDamage);
        break;
    }
}

void Player::ActiveOnElement(bool isActive) {
    gameObject()->SetActive(isActive);
    Show(gauge, isActive);
}

// Leaves out the squad's power, range and haste, which GetDataValue multiplies in; SettleIn lends
// the buff system this smaller figure.
float Player::GetApplyStats(int index) const {
    switch (static_cast<UnitStat>(index)) {
    case UnitStat::Damage:
        return applyStats[0] * synergyDamage;
    case UnitStat::Length:
        return applyStats[1] * synergyAttackLength;
    case UnitStat::AttackDelay:
        return applyStats[2] * synergyAttackDelay;
    default:
        return UnitBase::GetApplyStats(index);
    }
}

// Readies the unit for a new use. myTier, and skillData for a hero, must be set before, because
// the skill limits are worked out here. Equipment has to be applied afterwards, since isWearItem
// is reset. Levels and the weapon and armor pointers are left as they are; StartClean clears
// those.
void Player::SetData(const PlayerData& data) {
    // The synergy effects of an earlier use go, with their states, so that the next switch shows them.
    for (std::size_t i = 0; i < synergeState.size(); ++i) {
        synergeState[i] = false;
        Show(synergyEffects, static_cast<int>(i), false);
    }
    Show(gauge, false);
    bulletMaxCount = skilleCount = attackCount = 0;
    isWearItem = -1;
    playerData.SetData(data);
    if (IsHero()) {
        // Decided before the skill is applied, which shows the gauge of a unit that has a skill.
        isSkille = myTier > 0;
        SetSkill();
    } else {
        skillData = nullptr;
        isSkille = false;
    }
    // SetDie hides the shot origin and switches the collider off, so a reused unit needs both
    // turned on again.
    if (engine::GameObject* origin = ShotOrigin(*transform())) {
        origin->SetActive(true);
        origin->transform()->SetLocalPosition(playerData.attackPosition);
    }
    // Starts at the row's whole delay instead of zero, so the first shot does not wait a full
    // period.
    attackDelay = playerData.attackDelay;
    randAttackSound = static_cast<float>(engine::Random::Range(10, 15));
    // A playerIndex of 3 gives kr_hero030; Voice adds the event character and a random number, as
    // in kr_hero03082.
    soundName = engine::Format("kr_hero{0:D2}0", playerData.playerIndex);
    onceAttack = false;
    die = false;
    if (_circleCollider) _circleCollider->SetEnabled(true);
    if (_spriteRenderer) {
        if (auto* shader = _spriteRenderer->GetComponent<engine::SpriteShaderEffect>())
            shader->SetEnabled(GameStatic::isQuality && !InLobbyScene());
    }
    // Speeds up the attack and the skill timer alike, as both multiply by it.
    fastAttack = GameStatic::stageType == StageType::Season ? 2.0f : 1.0f;
    gameObject()->SetActive(true);
    // In the tutorial the run state decides about the skill and overrules the tier test above.
    if (GameStatic::stageType == StageType::Tutorial && inGameData) isSkille = inGameData->isSkille;
    SetInvincible(false);
    SetInvincibility();
}

// Clears what SetData leaves alone, so that nothing from an earlier run stays on a reused unit.
// The tier is not touched and has to be set by the caller.
void Player::StartClean() {
    level = addLevel = endlessLevel = addSkillLevel = 0;
    weapon = nullptr;
    armor = nullptr;
    isWearItem = -1;
    shiled = 0;
    evasionPercentage = shiledBatteryTime = -1.0f;
    shiledBatteryDelay = 0.0f;
    for (std::size_t i = 0; i < equipmentEffects.size(); ++i)
        Show(equipmentEffects, static_cast<int>(i), false);
    resurrection = false;
    Show(firstEnterBuf, false);
}

void Player::SetData(const SquadRows& rows) {
    // The skill goes in first because the SetData call below already computes limits from it.
    if (rows.hero) skillData = rows.skill;
    SetData(*rows.player);
}

void Player::SetOwned(const CommonStatusInfo& unit, const SquadRows& rows) {
    // Tier before SetData, which reads it to decide on the skill; equipment after it, because
    // SetData resets isWearItem.
    myTier = unit.tier;
    level = unit.level;
    SetData(rows);
    std::shared_ptr<Item> itemWeapon;
    std::shared_ptr<Item> itemArmor;
    UserData::Instance().GetEquipMent(unit, itemWeapon, itemArmor);
    if (itemArmor) SetItemAbility(std::move(itemWeapon), std::move(itemArmor));
}

std::shared_ptr<const engine::AnimatorController> Player::AnimationSet(const AnimationSets& normal,
                                                                       const AnimationSets& hero) const {
    const AnimationSets& sets = IsHero() ? hero : normal;
    // The remainder gives the position inside the unit's own list; an index the list lacks yields
    // null, which SetPlayer takes as keeping the current animations.
    const int index = playerData.playerIndex % HeroIndexLimit;
    return index >= 0 && index < static_cast<int>(sets.size()) ? sets[static_cast<std::size_t>(index)] : nullptr;
}

// Last step of setup. The stats must be computed before the buff is lent, because the lent amount
// is read from them.
void Player::SettleIn(std::shared_ptr<const engine::AnimatorController> controller) {
    SetApplyStats();
    SetPlayer(std::move(controller));
    if (IBuffSystem* buffs = buffSystem.get()) {
        buffs->BuffValue(static_cast<AttackType>(playerData.attackType), GetApplyStats(0));
        buffs->SetBuffEffect(*this);
    }
}

// Every stat is computed from the row values, not from the previous result, so the method can be
// run again after each level or tier change without compounding.
void Player::SetApplyStats() {
    const int t = myTier;
    const int L = level + addLevel;
    const float damage = playerData.attackDamage;
    const float delay = playerData.attackDelay;
    const bool hero = IsHero();
    // Tier 0 with a bulletLength of 10 gives 1.01 * 10 + 3 = 13.1; tier 2 gives 1.03 * 10 + 5 =
    // 15.3.
    applyStats[1] = (1.0f + 0.01f * static_cast<float>(t + 1)) * playerData.bulletLength + static_cast<float>(t + 3);
    applyStats[3] = Power(1.1f, t) * playerData.knockBack;
    applyStats[4] = Power(1.1f, t) * playerData.bulletSpeed;
    if (GameStatic::stageType == StageType::Endless) {
        // Endless runs take no equipment.
        const int E = addLevel + endlessLevel;
        const float e = static_cast<float>(E);
        if (hero) {
            applyStats[0] = Power(1.5f, t) * (damage + e * damage * 0.03f);
            applyStats[2] = Power(0.998f, E) * delay * Power(0.98f, t);
        } else {
            // Damage 100 at tier 1 with E = 2 gives 1.7 * (100 + 10) = 187.
            applyStats[0] = Power(1.7f, t) * (damage + e * damage * 0.05f);
            applyStats[2] = Power(0.996f, E) * delay * Power(0.97f, t);
        }
    } else if (hero) {
        // A weapon of tier 2 and level 5 gives 1 + 1.69 * (0.2 + 0.1) = 1.507; no weapon leaves
        // the factor at 1.
        float w = 1.0f;
        if (weapon)
            w = 1.0f + Power(1.3f, weapon->tier) *
                           (0.1f * static_cast<float>(weapon->tier) + 0.02f * static_cast<float>(weapon->level));
        float a = 1.0f;
        // Armour shortens the attack delay: tier 1 at level 10 gives about 0.97.
        if (armor) a = Power(0.999f, armor->level) * Power(0.98f, armor->tier);
        applyStats[0] = w * Power(1.5f, t) * (damage + damage * 0.03f * static_cast<float>(L));
        applyStats[2] = Power(0.98f, t) * Power(0.998f, L) * delay * a;
    } else {
        // Damage 100 at tier 1 with L = 3 gives 1.8 * 130 = 234. Equipment does not enter a normal
        // unit's stats.
        applyStats[0] = Power(1.8f, t) * (damage + damage * 0.1f * static_cast<float>(L));
        applyStats[2] = Power(0.97f, t) * Power(0.996f, L) * delay;
    }
    dps = SetDPS();
}

// An estimate with growth factors of its own, taken from the row, levels and equipment, so it is
// not applyStats[0] divided by applyStats[2]. Synergy and squad bonuses are left out. The row's
// attack delay must not be zero, as it is a divisor.
float Player::SetDPS() const {
    const int t = myTier;
    const int L = level + addLevel;
    const float l = static_cast<float>(L);
    const float damage = playerData.attackDamage;
    const float delay = playerData.attackDelay;
    // Damage 50, delay 30, tier 0, L = 5 and a type value of 1 give 50 * 2 * 1.2 = 120.
    if (!IsHero())
        return Power(1.6f, t) * AttackTypeValue(playerData.attackType, t) * damage * (60.0f / delay) *
               (1.0f + 0.04f * l);
    // Sums the basic attack and the skill before the shared factors are applied. The skill's delay
    // is a multiple of the attack delay, just as in maxSkilleTime.
    float b = damage * (60.0f / delay) * AttackTypeValue(playerData.attackType, t);
    if (skillData)
        b += damage * skillData->attackDamage * 60.0f / (delay * skillData->attackDelay) *
             AttackTypeValue(skillData->attackType, t + addSkillLevel);
    const int wt = weapon ? weapon->tier : 0;
    const int wl = weapon ? weapon->level : 0;
    return (Power(0.98f, t) / Power(0.997f, L)) * Power(1.3f, wt) *
           (0.02f * static_cast<float>(wl) + 0.1f * static_cast<float>(wt) + 1.0f) * Power(1.5f, t) *
           (1.0f + 0.03f * l) * b;
}

// Works out the limits from skillData each time, so a repeated call after a tier or skill level
// change does not shorten the delay twice.
void Player::SetSkill() {
    if (isSkille) Show(gauge, true);
    if (!skillData) return;
    bulletMaxCount = skillData->bulletCount;
    skillDelayTime = skillData->attackDelay;
    const int s = myTier + addSkillLevel;
    const auto type = static_cast<AttackType>(skillData->attackType);
    // With s = 2 the delay falls to 0.81 of its row value.
    if (ShortensWithLevel(type)) skillDelayTime *= Power(0.9f, s);
    // With s = 3 this allows 8, and the CircleAttack rule below allows 6.
    if (type == AttackType::Telekinesis) bulletMaxCount = 2 * s + 2;
    if (type == AttackType::CircleAttack) bulletMaxCount = s + 3;
    dps = SetDPS();
}

// Must run after SetData, which would reset isWearItem, and before SetApplyStats, which reads both
// items.
void Player::SetItemAbility(std::shared_ptr<Item> itemWeapon, std::shared_ptr<Item> itemArmor) {
    weapon = std::move(itemWeapon);
    armor = std::move(itemArmor);
    if (!armor) return;
    isWearItem = armor->index;
    const int at = armor->tier;
    switch (isWearItem) {
    case 0:
        // The timer starts full, so BatteryShield grants the first charge on its next run; at tier
        // 3 the following ones are 90 seconds apart.
        shiledBatteryTime = shiledBatteryDelay = 120.0f - 10.0f * static_cast<float>(at);
        break;
    case 1:
        evasionPercentage = 5.0f * static_cast<float>(at) + 20.0f;
        break;
    case 2:
        // Whole-number division: tiers 0 and 1 give one charge, 2 and 3 give two, 4 gives three.
        // The same number picks the effect that is shown.
        shiled = (at + 2) / 2;
        Show(equipmentEffects, shiled, true);
        break;
    default:
        break;
    }
}

// A null controller, or a picture the list lacks, leaves the current look in place.
void Player::SetPlayer(std::shared_ptr<const engine::AnimatorController> controller) {
    if (_animator && controller) _animator->SetRuntimeAnimatorController(std::move(controller));
    if (!_spriteRenderer) return;
    const SpriteZip& sprites = SpriteZip::Instance();
    const SpriteZip::Sprites& looks = IsHero() ? sprites.unitHeroIcons : sprites.unitNormalIcons;
    const int index = playerData.playerIndex % HeroIndexLimit;
    if (index >= 0 && index < static_cast<int>(looks.size()) && looks[static_cast<std::size_t>(index)])
        _spriteRenderer->sprite = looks[static_cast<std::size_t>(index)];
}

// Any one of these stops a hit without a trace. isInvincible is not among them, because it lets
// some attack kinds through and answers the others with an effect.
bool Player::Protected() const {
    return isInvincibility || specialInvincible || (playerManager && playerManager->IsResurrectionInvincibility());
}

bool Player::Evaded() {
    const int r = engine::Random::Range(1, 101);
    // With an evasion of 20 a roll of 80 evades, since 20 is not below 20, while 79 does not,
    // since 20 is below 21. The resting value of -1 fails even on a roll of 100.
    if (evasionPercentage < static_cast<float>(100 - r)) return false;
    Show(equipmentEffects, 4, true);
    return true;
}

void Player::FallBy(const UnitBase* enemy) {
    // Recorded for the failure tip of the stage result. An attack without an owner, or one from
    // something other than an enemy, keeps the earlier index.
    if (enemy && enemy->fieldType == FieldType::Enemy && inGameData)
        inGameData->playerlastKillEnemyIndex = enemy->GetIndex();
    SetDie(false);
    if (CameraSetting* camera = SceneLink<CameraSetting>::Find()) camera->SetShake(0.4f, 0.2f);
}

// Armour 2 shows effect n for n charges, as set in SetItemAbility; the single charge of armour 0
// is effect 0, so a count of 1 maps to 0.
void Player::HideChargeMark(int oldCount) {
    Show(equipmentEffects, isWearItem == 2 ? oldCount : oldCount - 1, false);
}

// Answers a hit by an attack. The order matters: protection first, then invincibility, evasion and
// shield charges, and the unit falls only when none of them stops the hit.
void Player::SetDamaged(IAttackHit& attack) {
    if (Protected()) return;
    const AttackKind kind = attack.GetAttackKind();
    // Magical and Invincibility attacks pass through this state and go on to the checks below.
    if (isInvincible && kind != AttackKind::Magical && kind != AttackKind::Invincibility) {
        if (UnitManager::Instance().FindExistTeamUnit(*this)) {
            if (effectManager) effectManager->EffectETC(*transform(), MyPosition(), 7);
            if (inGameData) inGameData->HitInvincible();
        }
        return;
    }
    // Evasion is tried before a charge is spent; body contact does it the other way round.
    if (Evaded()) return;
    if (shiled <= 0) FallBy(attack.GetAttackOwner());
    const int oldCount = shiled--;
    if (shiled < 0) return;
    if (playerManager) Show(playerManager->shieldOff, true);
    if (shieldOffEffect) shieldOffEffect->Play();
    HideChargeMark(oldCount);
}

int Player::SetDamaged(UnitBase& enemy) {
    if (Protected()) return 0;
    if (isInvincible) {
        if (inGameData) inGameData->HitInvincible();
        if (effectManager) effectManager->EffectETC(*transform(), MyPosition(), 7);
        return 2;
    }
    // Body contact spends a charge first and rolls for evasion only when no charge was left.
    const int oldCount = shiled--;
    if (shiled >= 0) {
        HideChargeMark(oldCount);
        return 0;
    }
    if (Evaded()) return 0;
    FallBy(&enemy);
    return 1;
}

void Player::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* object = other.gameObject();
    if (object->layer == Player::KillZoneLayer) {
        // The kill zone ends the unit without asking shields or evasion, and without recording an
        // enemy.
        SetDie(false);
        return;
    }
    if (object->layer != static_cast<int>(LayerName::Enemy) || !object->CompareTag("Attack")) return;
    IAttackHit* attack = IAttackHit::On(*object);
    if (!attack) return;
    const AttackKind kind = attack->GetAttackKind();
    // The Arrow shield stops ranged attacks alone. The Invincibility shield spares the unit from
    // every kind, but the attack still gets its own reaction in the branches below.
    const bool arrowBlocked = playerData.shieldType == ShieldType::Arrow && kind == AttackKind::Ranged;
    if (playerData.shieldType != ShieldType::Invincibility && !arrowBlocked) SetDamaged(*attack);
    if (arrowBlocked) {
        attack->EffectAction(0);
        attack->ActiveOff(0);
    } else if (kind == AttackKind::Ghost) {
        attack->ActiveOff(0);
    } else {
        attack->GetDamage(MyPosition());
    }
}

// Takes the unit out of play, either by a fall or because it was merged into another. Only a fall
// enters the death state, joins the units that can be revived and may use the free revival.
void Player::SetDie(bool isMerge) {
    // The squad's protection after a revival cancels a fall, but must not hold up a merge.
    if (!isMerge && playerManager && playerManager->IsResurrectionInvincibility()) return;
    if (_spriteRenderer) {
        if (auto* shader = _spriteRenderer->GetComponent<engine::SpriteShaderEffect>()) shader->SetEnabled(false);
    }
    Show(gauge, false);
    // Back to neutral, so that the bonuses of this squad do not carry over into the unit's next
    // use.
    synergySkilleDelay = synergyDamage = synergyAttackDelay = 1.0f;
    isWearItem = -1;
    evasionPercentage = -1.0f;
    shiledBatteryTime = -1.0f;
    if (engine::GameObject* origin = ShotOrigin(*transform())) origin->SetActive(false);
    die = true;
    if (!isMerge) {
        if (playerManager) playerManager->playUnits.emplace_back(this);
        SetState(static_cast<int>(CommonState::Death));
    }
    if (_circleCollider) _circleCollider->SetEnabled(false);
    if (buffSystem) buffSystem->BuffValue(static_cast<AttackType>(playerData.attackType), -applyStats[0]);
    if (!InLobbyScene() && playerManager) playerManager->SetOffUnit(*this);
    leaveTeam = false;
    for (int num = 1; num <= 3; ++num)
        BuffEffect(num, false);
    if (dustEffect) dustEffect->Stop();
    // The timer would not fire such an attack again, so the one still out is ended together with
    // its unit.
    if (onceAttack && lastAttack) lastAttack->ActiveOff(0);
    // A merge is no fall: a merged unit's free revival does not bring it back.
    if (resurrection && !isMerge) {
        // Comes after the unit has left the squad and joined playUnits, so the revival works on a
        // finished fall. The flag is cleared next, which limits it to one use.
        if (playerManager) playerManager->PlayerResurrection(*this);
        resurrection = false;
        Show(firstEnterBuf, false);
    }
    SetInvincible(false);
}

// Only sets the flag; Update does the moving, and SetDie clears the flag again at the end of the
// way out.
void Player::BreakawayArmy() {
    leaveTeam = true;
    if (dustEffect) dustEffect->Play();
}

void Player::ActiveOff(bool isOff) {
    // Without isOff the unit stays until it has sunk far enough: at -16.9 nothing happens, at
    // -17.1 it is hidden.
    if (!isOff && transform()->position().y >= -17.0f) return;
    Show(gauge, false);
    if (playerState) playerState->isUse = false;
    gameObject()->SetActive(false);
}

// Switches the lasting state, which has no timer and stays until it is turned off. The timed
// protection of SetInvincibility uses a separate flag.
void Player::SetInvincible(bool isOn) {
    isInvincible = isOn;
    Show(invincibleEffect, isOn);
    if (!dustEffect) return;
    if (isOn) {
        dustEffect->Play();
    } else {
        dustEffect->Stop();
    }
}

// Starts the timed protection that Protection counts down; a call while it is still running gives
// the full length again.
void Player::SetInvincibility() {
    invincibilityDelay = 0.0f;
    invincibilityTime = InvincibilityLength;
    isInvincibility = true;
}

void Player::AddShield(int value) {
    // The lower bound matters when the count has gone below zero: -1 plus 1 would otherwise leave
    // the unit with no charge.
    shiled = std::max(shiled + value, 1);
    // The marks end at 3, so larger counts all show that one.
    Show(equipmentEffects, std::min(shiled, 3), true);
}

// Numbers 1 to 3 also match attack types: a unit whose own attackType equals num shows the caster
// mark besides the effect. Higher numbers have the plain effect only.
void Player::BuffEffect(int num, bool on) {
    if (num >= 1 && num <= 3) {
        Show(buffEffects, num - 1, on);
        if (playerData.attackType == num) Show(buffCasterEffects, num - 1, on);
        return;
    }
    Show(buffEffects, num - 1, on);
}

void Player::SynergyEffect(int synergyType, bool isActive) {
    if (synergyType < 0 || synergyType >= static_cast<int>(synergeState.size())) return;
    const bool changed = synergeState[static_cast<std::size_t>(synergyType)] != isActive;
    synergeState[static_cast<std::size_t>(synergyType)] = isActive;
    // Switched only on a change, so repeated calls with the same value leave a running effect
    // alone.
    if (changed) Show(synergyEffects, synergyType, isActive);
}

void Player::SetGaugeBar(float maxTime, float time) {
    // A maximum of zero shows an empty bar instead of dividing by zero.
    if (bar) bar->SetFillAmount(maxTime > 0.0f ? time / maxTime : 0.0f);
    // The position is set on every call because the gauge does not move with the unit by itself.
    if (gauge) gauge->transform()->SetPosition(MyPosition() + engine::Vector3{0.0f, 0.8f, 0.0f});
}

void Player::MoveMent(engine::Vector3 dir) {
    const float d = GameDeltaTime();
    engine::Transform* t = transform();
    // Only the vertical part is scaled by the scroll speed: moving up at speed 5 for 0.02 seconds
    // adds 0.1.
    t->SetPosition(t->position() + engine::Vector3{dir.x * d, dir.y * ScrollSpeed() * d, dir.z * d});
    // Compared in local space, so the height counts from the unit's parent and not from the world
    // origin.
    if (t->localPosition().y > LeaveHeight) SetDie(false);
}

void Player::PlaySkill() {
    if (skillData && attackManager)
        attackManager->SetAttack(static_cast<AttackType>(skillData->attackType), *this, false, true);
}

float Player::maxSkilleTime() const {
    // Built on the attack delay, so whatever shortens attacks shortens the skill as well: 90 * 4 =
    // 360 units, or 6 game seconds while the other factors and fastAttack are 1.
    return applyStats[2] * skillDelayTime * synergySkilleDelay * Haste();
}

float Player::BuffDamage() const {
    // The buff system's figure is scaled down here: 25 becomes 0.25.
    return buffSystem ? buffSystem->BuffDamage() * 0.01f : 0.0f;
}

float Player::BuffRange() const {
    return buffSystem ? buffSystem->BuffRange() : 0.0f;
}

float Player::BuffSpeed() const {
    return buffSystem ? buffSystem->BuffSpeed() : 0.0f;
}

float Player::GetSkilleGauge() const {
    return bar ? bar->fillAmount() : 0.0f;
}

// Passing false clears the flag but leaves the mark on; SetDie and StartClean hide it.
void Player::SetResurrection(bool value) {
    resurrection = value;
    if (value) Show(firstEnterBuf, true);
}
