/*
 * Takes hidden effects from EffectPool, sets them up and shows them, and flies coin icons to a
 * display counter. Damage effects get common attack values first, then a switch on the kind
 * replaces scale, range or motion, and activation comes last. Motions are requested from
 * AttackManager, and Effect::Update runs the callback while attackFuncOn is set. The icons live in
 * the manager's own lists, where being inactive marks one as free. GoodsEffect starts a coroutine
 * that takes icons from those lists, shows them in turn and hides them on arrival.
 */
#include "battle/effect/EffectManager.h"

#include "battle/attack/AttackManager.h"
#include "battle/core/BattleSound.h"
#include "battle/effect/ArrowEffect.h"
#include "battle/effect/Effect.h"
#include "battle/effect/EffectPool.h"
#include "battle/effect/ObjActiveOff.h"
#include "battle/squad/Player.h"
#include "battle/unit/UnitBase.h"
#include "common/GameStatic.h"
#include "common/MathfGraph.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

#include <array>
#include <cmath>

namespace {

using engine::Vector3;

// The damage effect kinds the code gives a shape or a motion of their own.
constexpr int GrowingHit = 5;
constexpr int GrowingHitToo = 14;
constexpr int SaturatingHit = 9;
constexpr int Ember = 11;
constexpr int BlackHole = 12;
constexpr int EmberHit = 13;
constexpr int ShockWave = 15;
constexpr int BombBlast = 18;
constexpr int EmberDestroy = 4;
constexpr int EndOfMotionDestroy = 1;
constexpr float EmberSpeed = 25.0f;
constexpr float ShockWaveSpeed = 30.0f;
constexpr float ShockWaveRange = 100.0f;
constexpr float BlackHoleRange = 0.5f;
constexpr int RangeStat = 1;
// Icons start one after another, 1/20 s of frame time apart.
constexpr float IconsPerSecond = 20.0f;
constexpr float IconEndScale = 0.3f;

// The entry kind - 1 of an effect-sound group, for kinds 1 up to (not including) the group's size.
void PlayKindSound(EffectSoundTypes group, int kind, Vector3 pt) {
    if (kind <= 0) return;
    const auto names = GameStatic::effectSoundNames.find(group);
    if (names == GameStatic::effectSoundNames.end() || kind >= static_cast<int>(names->second.size())) return;
    BattleSound::Play(group, kind - 1, pt);
}

// Zero for a null unit, a unit that is not a Player or a Player without skill data; an ember then
// gets range 0.
float SkillBulletLength(UnitBase* unit) {
    const auto* player = dynamic_cast<Player*>(unit);
    return player && player->skillData ? player->skillData->bulletLength : 0.0f;
}

} // namespace

void EffectManager::Awake() {
    // Sized first because MakeIcon indexes goods by kind without a check.
    goods.assign(goodsObjects.size(), {});
    for (int kind = 0; kind < static_cast<int>(goodsObjects.size()); ++kind)
        for (int i = 0; i < IconsMadeAhead; ++i)
            MakeIcon(kind);
}

// Needs a kind within both goodsObjects and goods; PopGoods checks it against goods. A missing
// template gives null and adds nothing to the list.
engine::Transform* EffectManager::MakeIcon(int kind) {
    const engine::Template& builder = goodsObjects[static_cast<std::size_t>(kind)];
    engine::GameObject* icon = builder ? engine::Instantiate(builder, transform()) : nullptr;
    if (!icon) return nullptr;
    icon->SetActive(false);
    goods[static_cast<std::size_t>(kind)].emplace_back(icon->transform());
    return icon->transform();
}

void EffectManager::EffectDamage(UnitBase* unit, Vector3 pt, float _damage, float _knockBack, int damageImageNum,
                                 int addvalue) {
    EffectDamage(unit, pt, _damage, _knockBack, damageImageNum, addvalue, static_cast<int>(LayerName::Player));
}

void EffectManager::EffectDamage(UnitBase* unit, Vector3 pt, float _damage, float _knockBack, int damageImageNum,
                                 int addvalue, int layerWithoutUnit) {
    Effect* effect = effectPool ? effectPool->Pop_EffectDamage(damageImageNum) : nullptr;
    if (!effect) return;
    PlayKindSound(EffectSoundTypes::DamagedEffect, damageImageNum, pt);

    effect->isSkille = true;
    effect->SetAttackInfo(pt, _damage, 1.0f, 1.0f, _knockBack, 0, 0, 0, -1);
    effect->attackOwner = unit;
    effect->attackKind = AttackKind::Invincibility;
    effect->piercingOn = true;
    effect->gameObject()->layer = unit ? unit->gameObject()->layer : layerWithoutUnit;

    engine::Transform* at = effect->transform();
    const int tierAndSkill = unit ? unit->myTier + unit->addSkillLevel + 1 : 1;
    switch (damageImageNum) {
    case GrowingHit:
    case GrowingHitToo: {
        // Grows in a straight line with damage: 0 gives about 0.34, 350 gives 0.5 and 1450 gives
        // 1.
        const float s = 0.5f * (_damage * 0.002f + 1.5f) / 2.2f;
        at->SetLocalScale({s, s, 0.0f});
        break;
    }
    case SaturatingHit: {
        // Levels off below 2.6: damage 0 gives 1.1, 500 gives 1.6 and 2000 gives 2.1.
        const float c = -1500.0f / (_damage + 1000.0f) + 2.6f;
        at->SetLocalScale({c, c, 0.0f});
        break;
    }
    case Ember: {
        const float range = unit ? unit->GetApplyStats(RangeStat) * SkillBulletLength(unit) * 0.01f : 0.0f;
        effect->SetAttackInfo(pt, _damage, EmberSpeed, range, _knockBack, EmberDestroy, EmberHit, 1, -1);
        effect->piercingOn = false;
        // Effect::Update puts the motion before the jump, so this must be off for the ember to
        // jump and then drift with the field.
        effect->attackFuncOn = false;
        if (effect->_collider2D) effect->_collider2D->SetEnabled(false);
        effect->SetJump();
        at->SetPosition(pt);
        // It waits with the other embers until a drop-bullet unit launches them.
        if (attackManager) attackManager->SetAttackFunc(0, *effect, AttackType::GuidedMissile);
        break;
    }
    case BlackHole:
        if (effect->_collider2D) effect->_collider2D->SetEnabled(false);
        // Unlike the ember, its motion runs as soon as it is shown; its knock-back is 0 whatever
        // was passed.
        effect->attackFuncOn = true;
        at->SetPosition(pt);
        effect->SetAttackInfo(pt, _damage, 1.0f, BlackHoleRange, 0.0f, EndOfMotionDestroy, EndOfMotionDestroy, 1, -1);
        if (attackManager) attackManager->SetAttackFunc(-1, *effect, AttackType::BlackHole);
        break;
    case ShockWave: {
        // addvalue is the number of attacks the shield blocked.
        effect->isSkille = false;
        effect->attackFuncOn = true;
        effect->dir = Vector3::up;
        const float blocked = static_cast<float>(addvalue + 1);
        // With addvalue 4 and tierAndSkill 2, blocked is 5: the scale is 5 * 0.3 * 2 + 1 = 4 and
        // the damage is multiplied by 10.
        at->SetLocalScale(Vector3::one * (blocked * 0.3f * static_cast<float>(tierAndSkill) + 1.0f));
        effect->SetAttackInfo(pt, _damage * blocked * static_cast<float>(tierAndSkill), ShockWaveSpeed, ShockWaveRange,
                              _knockBack, EndOfMotionDestroy, EndOfMotionDestroy, 1, -1);
        if (attackManager) attackManager->SetAttackFunc(-1, *effect, AttackType::Straight);
        break;
    }
    case BombBlast:
        at->SetLocalScale({2.0f, 2.0f, 2.0f});
        break;
    default:
        break;
    }
    effect->gameObject()->SetActive(true);
}

void EffectManager::EffectDestroy(Vector3 pt, int destroyNum) {
    Effect* effect = effectPool ? effectPool->Pop_EffectDestroy(destroyNum) : nullptr;
    if (!effect) return;
    PlayKindSound(EffectSoundTypes::DestroyedEffect, destroyNum, pt);
    effect->transform()->SetPosition(pt);
    effect->gameObject()->SetActive(true);
}

void EffectManager::EffectETC(engine::Transform& unit, Vector3 pt, int etcNum) {
    ObjActiveOff* effect = effectPool ? effectPool->Pop_EffectETC(etcNum) : nullptr;
    if (!effect) return;
    // Keeps its world placement while changing parent, then moves to pt; from there it follows the
    // unit. After hiding, it remains the unit's child until it is handed out again.
    effect->transform()->SetParent(&unit, true);
    effect->transform()->SetPosition(pt);
    effect->SetOff(EtcLifeTime);
}

void EffectManager::ArrowEffect(std::shared_ptr<engine::Sprite> arrowSprite, Vector3 pt) {
    // The leading :: is needed, as inside the class the name ArrowEffect means this method.
    if (::ArrowEffect* splinter = effectPool ? effectPool->Pop_ArrowEffect() : nullptr)
        splinter->SetArrowEffect(std::move(arrowSprite), pt);
}

void EffectManager::GoodsEffect(int, int value, Vector3 startPosition, float delayTime) {
    StartCoroutine(SetGoodsEffect(0, engine::Mathf::Min(value, MostIcons), startPosition, delayTime));
}

// Looks through the whole list, unlike HeadPool. The icon returned is still hidden and stays in
// its list, so the caller must show it before asking again, or the same one comes back.
engine::Transform* EffectManager::PopGoods(int kind) {
    if (kind < 0 || kind >= static_cast<int>(goods.size())) return nullptr;
    for (const engine::Ref<engine::Transform>& icon : goods[static_cast<std::size_t>(kind)])
        if (icon && !icon->gameObject()->activeSelf()) return icon.get();
    return MakeIcon(kind);
}

Vector3 EffectManager::GoodsTarget(int goodsKind) const {
    if (goodsKind < 0 || goodsKind >= static_cast<int>(targetGoodsObjects.size())) return Vector3::zero;
    const engine::RectTransform* counter = targetGoodsObjects[static_cast<std::size_t>(goodsKind)].get();
    if (!counter) return Vector3::zero;
    const engine::Camera* canvasCamera = canvas ? canvas->eventCamera() : nullptr;
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(canvasCamera, counter->position());
    if (!canvasCamera) {
        // An overlay canvas's world is the screen itself: the field point under the counter is the
        // field camera's view of it.
        const engine::Camera* field = engine::Camera::main();
        if (!field) return Vector3::zero;
        const Vector3 world = field->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        return {world.x, world.y, 0.0f};
    }
    Vector3 world;
    return engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*counter, screen, canvasCamera, world)
               ? world
               : Vector3::zero;
}

// Runs in two stages: icons appear one by one around startPosition and wait there, then all fly
// together for delayTime seconds of frame time. The parameters are taken by value and the flights
// are kept locally, so they last across the waits.
engine::Routine EffectManager::SetGoodsEffect(int goodsKind, int size, Vector3 startPosition, float delayTime) {
    if (size <= 0) co_return;
    // The manager may be destroyed between frames, so this is tested before each PopGoods; the
    // flight stage touches no member of it.
    const engine::Ref<EffectManager> self(this);
    // Fixed for the whole flight: a counter that moves later is not followed.
    const Vector3 target = GoodsTarget(goodsKind);
    struct Flight {
        engine::Ref<engine::Transform> icon;
        Vector3 start;
        Vector3 control;
        float progress = 0.0f;
    };
    std::vector<Flight> flights;
    for (int i = 0; i < size; ++i) {
        engine::Transform* icon = self ? self->PopGoods(goodsKind) : nullptr;
        if (!icon) break;
        const float a = engine::Random::Range(0.5f, 1.0f);
        const float b = engine::Random::Range(0.5f, 1.0f);
        const float angleA = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
        const float angleB = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
        const Vector3 start = startPosition + Vector3{a * std::cos(angleA), b * std::sin(angleB), 0.0f};
        icon->SetPosition(start);
        icon->gameObject()->SetActive(true);
        // Negative draws clamp to 0, so about half of the icons have their base control point at
        // the start and the rest up to 0.6 of the way.
        const float t = engine::Mathf::Clamp01(engine::Random::Range(-0.6f, 0.6f));
        Vector3 control = start + (target - start) * t;
        const float q = engine::Random::Range(-1.5f, 1.5f);
        // Shifts the control point by q times (y, -x), which bends the path: (2, 4) with q 0.5
        // becomes (4, 3). The shift grows with the point's distance from the world origin.
        control = {control.x + q * control.y, control.y - q * control.x, control.z};
        flights.push_back({icon, start, control});
        // Frames of 0.025 s add 0.5 each, so the next icon follows after two. However long a frame
        // is, at most one icon of this flight appears in it.
        for (float wait = 0.0f; wait < 1.0f;) {
            co_await engine::NextFrame{};
            wait += engine::Time::deltaTime() * IconsPerSecond;
        }
    }
    // The icons all fly at once; the flight ends when every icon has arrived.
    const float count = static_cast<float>(flights.size());
    for (float arrived = 0.0f; arrived < count;) {
        arrived = 0.0f;
        for (Flight& flight : flights) {
            if (flight.progress < 1.0f) flight.progress += engine::Time::deltaTime() / delayTime;
            // Capped at 1 so that overshoot cannot stand in for another icon's progress; destroyed
            // icons are counted too, or the loop would never end.
            arrived += engine::Mathf::Min(flight.progress, 1.0f);
            if (!flight.icon) continue;
            const std::array<Vector3, 3> curve{flight.start, flight.control, target};
            flight.icon->SetPosition(MathfGraph::Bezier2(flight.progress, curve));
            // Scales of one direction: the spherical interpolation is the straight one.
            flight.icon->SetLocalScale(Vector3::Lerp(Vector3::one, Vector3::one * IconEndScale, flight.progress));
        }
        // No wait after the last step, so the icons are hidden in the frame they arrive.
        if (arrived < count) co_await engine::NextFrame{};
    }
    for (const Flight& flight : flights)
        if (flight.icon) flight.icon->gameObject()->SetActive(false);
}
