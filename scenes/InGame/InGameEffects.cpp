/*
 * Supplies the battle's effect objects as templates and connects the manager and pool that use
 * them. Each list in the pool is filled in order of kind, so an effect's index there is its kind
 * number. The service part needs only the attack services; the in-game part adds the coins and the
 * floating damage numbers. It reads the attack services, heads-up display and camera from `parts`,
 * so these have to be built earlier for the links to be made.
 */
#include "battle/attack/AttackManager.h"
#include "battle/attack/AttackPool.h"
#include "battle/effect/ArrowEffect.h"
#include "battle/effect/DamageText.h"
#include "battle/effect/DamageTextPool.h"
#include "battle/effect/Effect.h"
#include "battle/effect/EffectManager.h"
#include "battle/effect/EffectPool.h"
#include "battle/effect/ObjActiveOff.h"
#include "battle/effect/ObjectDelOff.h"
#include "battle/effect/RandRot.h"
#include "battle/field/CameraSetting.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/InGame/InGameParts.h"
#include "scenes/UiKit.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Transform;

// Damage effects 0 to 18, destroy effects 0 to 4, miscellaneous effects 0 to 7.
constexpr int DamageKinds = 19;
constexpr int DestroyKinds = 5;
constexpr int EtcKinds = 8;
// The kinds that move or wait by their own motion, and so never hide on a timer: the ember, the
// black hole and the shock wave.
constexpr int Ember = 11;
constexpr int BlackHole = 12;
constexpr int ShockWave = 15;
// Kind 0 is shown on every unit an area hit touches: a plain picture, so it never hits again.
constexpr int PlainHit = 0;
constexpr float EffectLife = 0.4f;
// Half of EffectSize, so the trigger circle is as wide as the picture: 2 x 0.6 = 1.2.
constexpr float AreaRadius = 0.6f;
constexpr float EffectSize = 1.2f;
// Above the shots, which are drawn at 20 and 21, and below the numbers at 40.
constexpr int EffectOrder = 30;
constexpr int NumberOrder = 40;
// Turns the 220 x 64 text box into 2.2 x 0.64 field units, while the font is still laid out at
// size 44.
constexpr float NumberScale = 0.01f;

// Gives `object` a sprite and scales the object itself until the sprite is `size` units wide.
// Anything else on that object or under it is scaled as well, so callers that need an unscaled
// root pass a child.
void Picture(GameObject* object, const std::string& sprite, float size, int order) {
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = InGameKit::Sprite("Sprites/Effect/" + sprite);
    renderer->sortingOrder = order;
    // Without a sprite there is no width to divide by, so the object keeps its scale.
    if (!renderer->sprite) return;
    // Only the width is fitted and both axes get the same factor, which keeps the proportions. A
    // sprite 2.4 wide at size 1.2 gets 0.5, and one 2.4 x 4.8 ends up 1.2 x 2.4.
    const float scale = size / renderer->sprite->worldSize().x;
    object->transform()->SetLocalScale({scale, scale, 1.0f});
}

// A damage effect (an area hit) of its kind: a trigger circle tagged "Attack" with its picture on a
// child that RandRot turns.
engine::Template DamageEffect(int kind) {
    // The kind is captured by value, because the pool calls the template long after the loop that
    // made it has ended.
    return [kind](Transform* parent) {
        GameObject* effect = GameObject::Create("DamageEffect_" + std::to_string(kind), parent);
        effect->tag = "Attack";
        // The picture's scale and rotation stay on this child, so the collider radius on the root
        // remains in field units.
        GameObject* look = GameObject::Create("Picture", effect->transform());
        Picture(look, "Damage_" + std::to_string(kind), EffectSize, EffectOrder);
        effect->AddComponent<RandRot>()->rotObj = look->transform();
        if (kind != PlainHit) {
            auto* collider = effect->AddComponent<engine::CircleCollider2D>();
            collider->isTrigger = true;
            collider->radius = AreaRadius;
        }
        effect->AddComponent<Effect>();
        if (kind != Ember && kind != BlackHole && kind != ShockWave)
            effect->AddComponent<ObjectDelOff>()->offTime = EffectLife;
        return effect;
    };
}

// A picture without tag or collider, so it cannot touch anything. It sits on the root itself,
// which is therefore the scaled object.
engine::Template DestroyEffect(int kind) {
    return [kind](Transform* parent) {
        GameObject* effect = GameObject::Create("DestroyEffect_" + std::to_string(kind), parent);
        Picture(effect, "Destroy_" + std::to_string(kind), EffectSize, EffectOrder);
        effect->AddComponent<Effect>();
        effect->AddComponent<ObjectDelOff>()->offTime = EffectLife;
        return effect;
    };
}

// Has neither an Effect component nor a lifetime set here; ObjActiveOff runs with its own
// settings.
engine::Template EtcEffect(int kind) {
    return [kind](Transform* parent) {
        GameObject* effect = GameObject::Create("EtcEffect_" + std::to_string(kind), parent);
        Picture(effect, "Etc_" + std::to_string(kind), 0.8f, EffectOrder);
        effect->AddComponent<ObjActiveOff>();
        return effect;
    };
}

// The picture is on a child, so its scale does not reach the object that carries ArrowEffect.
GameObject* Splinter(Transform* parent) {
    GameObject* splinter = GameObject::Create("ArrowEffect", parent);
    Picture(GameObject::Create("Picture", splinter->transform()), "Splinter", 0.4f, EffectOrder);
    splinter->AddComponent<ArrowEffect>();
    return splinter;
}

// Drawn at 31, one above the other effects. It has no script of its own, so its movement has to
// come from outside.
GameObject* CoinIcon(Transform* parent) {
    GameObject* coin = GameObject::Create("CoinIcon", parent);
    Picture(GameObject::Create("Picture", coin->transform()), "Coin", 0.5f, EffectOrder + 1);
    return coin;
}

// The first object of that name under `root`, in hierarchy order.
engine::RectTransform* FindRect(Transform* root, const std::string& name) {
    // The root's own name is not compared. Each child is tested before its descendants, and its
    // whole subtree before the next sibling, so a match deep under the first child wins over a
    // direct second child.
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->gameObject()->name == name) return child->gameObject()->rectTransform();
        if (engine::RectTransform* found = FindRect(child, name)) return found;
    }
    return nullptr;
}

// The floating numbers: a world-space canvas and the text template, a small text scaled down to
// field units.
DamageTextPool* BuildDamageNumbers(InGameParts& parts) {
    GameObject* canvasObject = GameObject::CreateRect("DamageTextCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    // The camera is optional here; without it the canvas is still built, with no world camera
    // assigned.
    if (parts.camera) canvas->worldCamera = parts.camera->_camera;
    canvas->SetSortingOrder(NumberOrder);
    auto* pool = GameObject::Create("DamageTextPool")->AddComponent<DamageTextPool>();
    // The pool's own object stands apart from the canvas, so it needs this transform as the parent
    // for the numbers.
    pool->canvas = canvasObject->transform();
    pool->obj_text = [](Transform* parent) {
        GameObject* number = UiKit::Rect("DamageText", parent, {0.0f, 0.0f}, {220.0f, 64.0f});
        number->transform()->SetLocalScale({NumberScale, NumberScale, 1.0f});
        engine::Text* text = UiKit::Label(number, "0", 44);
        text->raycastTarget = false;
        number->AddComponent<DamageText>();
        return number;
    };
    return pool;
}

} // namespace

// The links run both ways: the effect manager learns the attack manager, and the attack pool
// learns the effect manager. Both members of `attacks` may be null, which leaves those links
// unset.
EffectManager* BuildEffectServices(engine::Transform* parent, AttackServices attacks) {
    GameObject* root = GameObject::Create("EffectManager", parent);
    auto* manager = root->AddComponent<EffectManager>();
    auto* pool = GameObject::Create("EffectPool", parent)->AddComponent<EffectPool>();
    pool->effectManager = manager;
    for (int kind = 0; kind < DamageKinds; ++kind)
        pool->effectDamage.push_back(DamageEffect(kind));
    for (int kind = 0; kind < DestroyKinds; ++kind)
        pool->effectDestroy.push_back(DestroyEffect(kind));
    for (int kind = 0; kind < EtcKinds; ++kind)
        pool->effectETC.push_back(EtcEffect(kind));
    pool->arrowEffect = Splinter;
    manager->effectPool = pool;
    manager->attackManager = attacks.manager;
    if (attacks.pool) attacks.pool->effectManager = manager;
    return manager;
}

void BuildInGameEffects(InGameParts& parts) {
    EffectManager* manager = BuildEffectServices(nullptr, {parts.attackPool, parts.attackManager});
    // The coin target is found by object name, so the counter must already exist under the display
    // and still be called "Money".
    if (parts.hudCanvas) {
        manager->canvas = parts.hudCanvas->gameObject()->GetComponent<engine::Canvas>();
        // The run's coins fly to the money counter.
        manager->targetGoodsObjects.push_back(FindRect(parts.hudCanvas, "Money"));
    }
    manager->goodsObjects.push_back(CoinIcon);
    BuildDamageNumbers(parts);
}
