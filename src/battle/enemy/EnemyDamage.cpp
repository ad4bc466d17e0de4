// The hits, statuses, kills, death and drops of an enemy.
#include "battle/attack/IAttackHit.h"
#include "battle/core/BattleSound.h"
#include "battle/core/SceneLink.h"
#include "battle/effect/IDamageText.h"
#include "battle/enemy/Enemy.h"
#include "battle/enemy/EnemyKinds.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/flow/InGameData.h"
#include "battle/squad/ISquadContact.h"
#include "battle/unit/UnitManager.h"
#include "common/GameStatic.h"
#include "common/MathfGraph.h"
#include "common/RewardType.h"
#include "common/UserData.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "ui/SoundSystem.h"

#include <array>

namespace {

using engine::Vector3;

// The statuses an attack can carry, and the marker each shows.
struct StatusMark {
    // The status number the attack reports through GetStatus.
    int status;
    // Child index under statusObjs. It is not always one less than the status: status 3 shows
    // child 3.
    int marker;
};
// Status numbers outside this table leave the enemy as it is, because DamagedStatus acts only on a
// match.
constexpr std::array<StatusMark, 3> StatusMarks{{{1, 0}, {2, 1}, {3, 3}}};
constexpr int FreezingStatus = 1;

// The drop table: one weighted pick per death.
constexpr std::array<float, 6> DropWeights{95.3f, 2.0f, 0.0f, 0.0f, 0.5f, 0.2f};
// The values are positions in DropWeights, so reordering either one changes what drops. Positions
// 2 and 3 weigh nothing and have no case in ItemDrop.
enum Drop { Coins = 0, ScrollDrop = 1, UnitDrop = 4, EquipmentDrop = 5 };
// The kinds a drop of scrolls, units and equipment draws from.
constexpr int ScrollKinds = 2;
constexpr int UnitKinds = 15;
constexpr int EquipmentKinds = 13;

// How strongly a blocked hit still pushes.
constexpr float BlockedKnockBack = 0.33f;
// A hit makes a boss react one time in ten.
constexpr int BossReactChance = 10;
constexpr float CrowdControlDamage = 1.5f;
constexpr int BlockedEffect = 0;
// A suicide enemy sits this far above the member it killed; an invincible member throws it back.
constexpr float SitHeight = 0.25f;
constexpr float InvinciblePush = 1800.0f;
constexpr float FadeRate = 0.5f;

// Tells whether the shield stops a hit of this kind. A shield of None falls to the default and
// stops nothing, which is how a frozen enemy becomes open to hits.
bool Blocks(ShieldType shield, AttackKind kind, bool attacking) {
    switch (shield) {
    case ShieldType::Invincibility:
        // While it attacks an invincible enemy is open to everything.
        return !attacking && kind != AttackKind::Invincibility;
    case ShieldType::Arrow:
    case ShieldType::Sword:
    case ShieldType::Magic:
        // The two enums are compared by number, so Arrow, Sword and Magic must keep the same
        // values in ShieldType as the matching kinds have in AttackKind.
        return static_cast<int>(kind) == static_cast<int>(shield);
    default:
        return false;
    }
}

// The kinds that a reflecting enemy turns back. The others are ignored while the reflection lasts,
// so no hit hurts it then.
bool Reflects(AttackKind kind) {
    return kind == AttackKind::None || kind == AttackKind::Ranged || kind == AttackKind::Physical ||
           kind == AttackKind::Magical;
}

} // namespace

// The entry point for a hit, checked in a fixed order: reflection, ignored attacks, shield, then
// the full hit. Each of the first three returns early, so status and damage apply only when none
// of them caught the attack.
void Enemy::SetDamaged(IAttackHit& attack) {
    const AttackKind kind = attack.GetAttackKind();
    if (isReflection) {
        if (!Reflects(kind)) return;
        // A reflected attack changes hands: the enemy becomes its owner and its direction is
        // turned for the enemy layer.
        attack.OffSkille();
        attack.SetAttackOwner(this);
        attack.OppositeDir(LayerName::Enemy);
        return;
    }
    if (attack.GetAttackNumber() == 0 && kind == AttackKind::Shield) return;
    if (Blocks(enemyData.shieldType, kind, commonState == CommonState::Attack)) {
        if (IEffectManager* effects = effectManager.get()) {
            effects->EffectETC(*transform(), closePosition, BlockedEffect);
            effects->EffectETC(*transform(), closePosition, static_cast<int>(enemyData.shieldType));
        }
        // A blocked hit costs no health. The damage that GetDamage returns below is dropped, and a
        // piercing attack that is not Ranged skips even that call.
        if (kind == AttackKind::Ranged) {
            attack.EffectAction(0);
        } else if (!attack.GetPiercingOn()) {
            attack.GetDamage(MyPosition());
        }
        // A push of 300 is reduced to 99 here.
        SetKnockBack(BlockedKnockBack * attack.GetKnockBack(), attack.GetUp());
        return;
    }
    DamagedStatus(attack);
    SufferDamage(attack, attack.GetDamage(MyPosition()));
    SetKnockBack(attack.GetKnockBack(), attack.GetUp());
}

// Applies the first table entry that matches the attack's status and moves the enemy into crowd
// control.
void Enemy::DamagedStatus(IAttackHit& attack) {
    const int status = attack.GetStatus();
    for (const StatusMark& mark : StatusMarks) {
        if (mark.status != status) continue;
        // Status 1 also needs the attack's own consent. A refusal leaves the current state and
        // marker untouched.
        if (status == FreezingStatus && !attack.FreezingStatus()) return;
        // The old marker has to be hidden before statusNum is overwritten, or its index would be
        // lost and it would stay visible.
        ShowChild(statusObjs, statusNum, false);
        statusNum = mark.marker;
        SetState(CommonState::CrowdControl);
        return;
    }
}

// Holds the enemy in place: animation, forward and sideways motion stop and the marker at child
// num appears. EndStatusFreezing undoes this and needs the same num to hide the marker again.
void Enemy::StartStatusFreezing(int num) {
    if (_animator) _animator->speed = 0.0f;
    forwardSpeed = 0.0f;
    sideDir.x = 0.0f;
    isMove = false;
    // A held flyer scrolls with the field.
    scrollSpeed = InGameData::Instance().scrollSpeed;
    ShowChild(statusObjs, num, true);
    isFreezing = true;
    // With the shield gone, Blocks lets through the kinds it stopped before. The original is kept
    // in originalShieldType.
    enemyData.shieldType = ShieldType::None;
}

void Enemy::EndStatusFreezing(int num) {
    // Only flyers go back to a scroll speed of zero; the others keep the field's speed set at the
    // start.
    if (enemyData.flyUse) scrollSpeed = 0.0f;
    if (_animator) _animator->speed = 1.0f;
    isMove = true;
    // During a jump the forward speed is left alone.
    if (!isJump) forwardSpeed = enemyData.forwardSpeed;
    // multiMinus holds the side direction that EnemyManager sets at the field's edges, so a side
    // speed of 2 with multiMinus at -1 resumes as -2.
    sideDir.x = enemyData.sideSpeed * multiMinus;
    ShowChild(statusObjs, num, false);
    isFreezing = false;
    enemyData.shieldType = originalShieldType;
}

// Hides every marker, whichever one statusNum names, so none remains on the body after death.
void Enemy::OffStatus() {
    if (!statusObjs) return;
    for (int i = 0; i < statusObjs->childCount(); ++i)
        statusObjs->GetChild(i)->gameObject()->SetActive(false);
}

// Ties the flag to the effect object: once child 1 is inactive or absent, the enemy stops
// reflecting.
void Enemy::Reflection() {
    if (!effectObjs || effectObjs->childCount() <= 1 || !effectObjs->GetChild(1)->gameObject()->activeSelf())
        isReflection = false;
}

// Ends a reflection at once, switching off both the effect and the flag so the two cannot
// disagree.
void Enemy::OffReflection() {
    ShowChild(effectObjs, 1, false);
    isReflection = false;
}

void Enemy::SufferDamage(IAttackHit& attack, float damage) {
    // A hit without damage ends here, before the reaction, number, combo and sound.
    if (damage <= 0.0f) return;
    const int kind = enemyData.enemyIndex;
    // 40 damage becomes 60 on a frozen enemy whose crowdControlType is 1.
    if (isFreezing && crowdControlType == 1) damage *= CrowdControlDamage;

    // The roll runs from 1 to 100 and is drawn for every enemy, although only bosses depend on it.
    const int roll = engine::Random::Range(1, 101);
    // Ordinary enemies react to each damaging hit. Bosses need a roll of 10 or less, except those
    // of kind 46 and up, which also react whenever they are not attacking.
    const bool reacts = !IsBoss() || roll <= BossReactChance ||
                        (kind >= EnemyKinds::FirstParticleBody && commonState != CommonState::Attack);
    if (reacts) {
        if (isParticleMonster) {
            // Each particle kind owns two neighbouring effects: kind 46 plays 0 and 1, kind 47
            // plays 2 and 3.
            const std::size_t first = static_cast<std::size_t>(2 * (kind - EnemyKinds::FirstParticleBody));
            for (std::size_t e = first; e < first + 2 && e < particleMonsterEffect.size(); ++e)
                if (particleMonsterEffect[e]) particleMonsterEffect[e]->Play();
        } else if (_animator) {
            _animator->Play("BeShot_1");
        }
        // The reaction cuts off an attack, a rush or a reflection in progress.
        if (!isFreezing && kind != EnemyKinds::CentredCollider) SetState(CommonState::Idle);
    }

    // A damaging hit switches the aura off and restarts its delay from zero, even when a boss did
    // not react.
    if (EnemyKinds::Is(kind, EnemyKinds::Blizzard)) {
        if (isBlizard) SetBlizzard(false);
        blizzardDelay = 0.0f;
    }
    // Happens on every damaging hit, the killing one included, so many weak hits produce more
    // slimes than one strong hit.
    if (kind == EnemyKinds::Splitter || kind == EnemyKinds::BigSplitter) Breeding();

    if (IDamageText* numbers = SceneLink<IDamageText>::Find()) numbers->ShowDamage(-damage, closePosition);
    // Clamped at zero: 50 damage on 30 health leaves 0, so the bar below gets no negative fill.
    hp = engine::Mathf::Max(hp - damage, 0.0f);
    InGameData::Instance().AddCombo();
    BattleSound::Play(EffectSoundTypes::EnemyDamaged, kind, MyPosition());
    // A maximum of zero shows an empty bar instead of dividing by zero.
    if (IsBoss() && myHpBar) myHpBar->SetFillAmount(maxHp > 0.0f ? hp / maxHp : 0.0f);
    if (hp > 0.0f) return;
    Kill(attack);
}

// Books everything a kill by damage earns, then enters Death. Deaths from other causes bypass this
// method and with it the score, card and slime counter.
void Enemy::Kill(IAttackHit& attack) {
    const int kind = enemyData.enemyIndex;
    InGameData& run = InGameData::Instance();
    if (kind == EnemyKinds::BurstSlime) DieBreedingSlime();
    if (IsBoss()) {
        if (const UnitBase* owner = attack.GetAttackOwner())
            SoundSystem::Instance().PlayVoiceSound(
                engine::Format("{0}7{1}", owner->soundName, engine::Random::Range(0, 5)), false);
        // Frees the boss's place on the field and starts the cooldown for its kind.
        EnemyManager::Instance().OnCoolTime(kind);
        if (GameStatic::stageType == StageType::Endless) run.EndlessLvUp();
        if (!isMainBoss && _spriteRenderer) run.ChoiceCard(CardKey());
    }
    // A reward of 30 adds 10 to the gauge, up to its maximum.
    if (GameStatic::stageType == StageType::Weekly)
        run.boostergauge =
            engine::Mathf::Min(run.boostergauge + static_cast<float>(enemyData.reward) / 3.0f, run.maxBoostergauge);
    // Outside the campaign a ratio of 5 scores 100. In the campaign the goods effect plays
    // instead, until the stage's boss has been created.
    if (GameStatic::stageType != StageType::CampaignStage) {
        run.itemScore += enemyData.ratio * 20;
    } else if (!run.isCreateBoss) {
        RatioEffect();
    }
    // A tenth of the reward becomes experience, so 50 gives 5.
    GameStatic::exp += static_cast<float>(enemyData.reward) * 0.1f;
    run.AddKillRatio(static_cast<float>(enemyData.ratio));
    if (enemyData.enemySpecies == 0) ++UserData::Instance().killSlimeCount;
    SetState(CommonState::Death);
}

// The name "abcdef" gives "def" and "abcd" gives "d". A missing sprite or a name of three
// characters or fewer gives an empty key.
std::string Enemy::CardKey() const {
    const std::string name = _spriteRenderer && _spriteRenderer->sprite ? _spriteRenderer->sprite->name : std::string();
    // As much of positions 3 to 5 as the name has.
    return name.size() > 3 ? name.substr(3, 3) : std::string();
}

void Enemy::RatioEffect() {
    if (effectManager) effectManager->GoodsEffect(4, 5, MyPosition(), 1.0f);
}

// Clearing the callback for other kinds matters because enemies come from a pool and one may have
// been a suicide kind in its last use.
void Enemy::SetCollisionAttribute(int typeNum) {
    if (EnemyKinds::Is(typeNum, EnemyKinds::Suicide))
        callBackCollision = [this](engine::Collider2D& collision) { SuicideBombing(collision); };
    else
        callBackCollision = nullptr;
}

// The number returned by the member's SetDamaged decides the enemy's fate: 1 for a fallen member,
// 2 for an invincible one, anything else for a spent attack. Colliders without a squad contact are
// ignored.
void Enemy::SuicideBombing(engine::Collider2D& collision) {
    ISquadContact* member = collision.gameObject()->GetComponent<ISquadContact>();
    if (!member) return;
    // Read before the hit is dealt, so the later steps use the place where the contact happened.
    const Vector3 memberPosition = collision.transform()->position();
    switch (member->SetDamaged(*this)) {
    case 1: {
        // The enemy stays on the fallen member and scrolls away with the field.
        SetAttackState(EnemyAttackState::None);
        // One above the order that SetDie gives to bodies, so the enemy is drawn over them.
        if (_spriteRenderer) _spriteRenderer->sortingOrder = 3;
        // Without its collider the enemy cannot touch another member while it sits there.
        if (_circleCollider) _circleCollider->SetEnabled(false);
        transform()->SetPosition({memberPosition.x, memberPosition.y + SitHeight, 0.0f});
        break;
    }
    case 2:
        SetState(CommonState::Idle);
        // The push points from the member towards the enemy.
        SetKnockBack(InvinciblePush, (MyPosition() - memberPosition).normalized());
        break;
    default:
        // Spent without a kill: budget and experience, but no number, combo, counter or card.
        GameStatic::exp += static_cast<float>(enemyData.reward) * 0.1f;
        InGameData::Instance().AddKillRatio(static_cast<float>(enemyData.ratio));
        SetState(CommonState::Death);
        break;
    }
}

// Kind 21 splits into two of kind 17, and kind 42 into two of kind 18. Each spawn appends to the
// UnitManager's enemy list in the middle of a hit, so iterators into that list do not survive this
// call.
void Enemy::Breeding() {
    const int slime = enemyData.enemyIndex == EnemyKinds::Splitter ? EnemyKinds::Slime : EnemyKinds::BigSlime;
    EnemyManager& spawner = EnemyManager::Instance();
    for (int i = 0; i < 2; ++i)
        spawner.SlimeEnemy(slime, MyPosition());
}

void Enemy::DieBreedingSlime() {
    EnemyManager& spawner = EnemyManager::Instance();
    for (int i = 0; i < EnemyKinds::BurstSlimeCount; ++i)
        spawner.SlimeEnemy(EnemyKinds::Slime, MyPosition());
}

// Turns a living enemy into a scrolling body: it drops its item, loses its aura, markers and
// collider, and leaves the UnitManager's list.
void Enemy::SetDie() {
    const int kind = enemyData.enemyIndex;
    if (isParticleMonster) {
        const std::size_t first = static_cast<std::size_t>(2 * (kind - EnemyKinds::FirstParticleBody));
        if (first < particleMonsterEffect.size() && particleMonsterEffect[first]) particleMonsterEffect[first]->Stop();
    }
    ItemDrop();
    // An aura still on ends with its enemy (one that walked off the field or fell at the stage's
    // end), so the squad is not left slowed for the rest of the run.
    if (isBlizard) SetBlizzard(false);
    // From here on EnemyLimitDistance no longer culls this enemy.
    die = true;
    if (IsBoss() && myhp) myhp->gameObject()->SetActive(false);
    OffStatus();
    if (_circleCollider) _circleCollider->SetEnabled(false);
    isMove = false;
    kbOn = false;
    sideDir = Vector3::zero;
    forwardSpeed = 0.0f;
    moveDir = Vector3::down;
    // The body scrolls away with the field.
    scrollSpeed = InGameData::Instance().scrollSpeed;
    if (_spriteRenderer) _spriteRenderer->sortingOrder = 2;
    // This shrinks the shared list, so a loop over it that can cause a death must work on a copy
    // or tolerate the shift.
    UnitManager::Instance().RemoveEnemy(*this);
}

void Enemy::SpriteFade() {
    // From a delay of zero, alpha is 0.5 after one second and reaches 0 after two. Past that the
    // colour is no longer written.
    activeDelay += engine::Time::deltaTime() * FadeRate;
    if (activeDelay > 1.0f || !_spriteRenderer) return;
    engine::Color faded = currentColor;
    faded.a = 1.0f - activeDelay;
    _spriteRenderer->color = faded;
}

// Waits until the body has scrolled below the limit, then clears the Death flag so that the next
// use of this enemy does not begin with it set.
void Enemy::ActiveOff() {
    if (MyPosition().y >= ActiveOffYpos) return;
    if (_animator) _animator->SetBool("Death", false);
    gameObject()->SetActive(false);
}

// Has the pool fill moneyType for this amount. ItemDrop later pays out that list, so this must run
// before the death.
void Enemy::SetMoney(int monemy) {
    if (itemPool) itemPool->SetReward(moneyType, monemy);
}

void Enemy::ItemDrop() {
    const float reward = static_cast<float>(enemyData.reward);
    switch (MathfGraph::RandPattenValue(std::span<const float>(DropWeights))) {
    case Coins:
        // Each entry drops goldCount separate coins, and its goldType serves as both item kind and
        // value.
        for (const GoldInfo& coin : moneyType)
            for (int i = 0; i < coin.goldCount; ++i)
                DropItem(static_cast<int>(RewardType::Money), coin.goldType, coin.goldType);
        break;
    case ScrollDrop: {
        const int scroll = engine::Random::Range(0, ScrollKinds);
        // A reward of 400 gives 3 scrolls; the added 1 guarantees at least one for a reward of
        // zero.
        DropItem(static_cast<int>(RewardType::Scroll), scroll, engine::Mathf::RoundToInt(reward / 200.0f + 1.0f));
        break;
    }
    case UnitDrop: {
        const int unit = engine::Random::Range(0, UnitKinds);
        // A reward of 600 gives a value of 2.
        DropItem(static_cast<int>(RewardType::Unit), unit, engine::Mathf::RoundToInt(reward / 300.0f));
        break;
    }
    case EquipmentDrop: {
        const int equipment = engine::Random::Range(0, EquipmentKinds);
        // A reward of 800 gives a value of 2.
        DropItem(static_cast<int>(RewardType::Equipment), equipment, engine::Mathf::RoundToInt(reward / 400.0f));
        break;
    }
    default:
        break;
    }
}

// Without a pool, or when the pool returns no item, the drop is skipped silently.
void Enemy::DropItem(int itemType, int itemKind, int value) {
    IInGameItem* item = itemPool ? itemPool->Pop_Item(itemType, itemKind, value) : nullptr;
    if (!item) return;
    const float x = engine::Random::Range(-0.7f, 0.7f);
    const float y = engine::Random::Range(0.5f, 1.0f);
    item->SetPosition(MyPosition(), {x, y, 0.0f});
}
