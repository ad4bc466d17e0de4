/*
 * Builds the objects behind the battle's loot: the item manager with its pickup pool, and the
 * rescue manager with its pool of caged units and active items. The pools are given builder
 * functions, not finished objects, so a pickup or a caged unit comes into being when its template
 * is called with a parent. The sprites, coin values and animator controllers are loaded once here
 * and put into lists that are read by index, so the order in which they are filled matters. The
 * item manager goes into the parts, from where the stage result takes it; this builder therefore
 * has to run before the result's.
 */
#include "battle/loot/ActiveItem.h"
#include "battle/loot/InGameItem.h"
#include "battle/loot/ItemManager.h"
#include "battle/loot/ItemPool.h"
#include "battle/loot/RescueManager.h"
#include "battle/loot/RescuePool.h"
#include "battle/loot/RescueUnit.h"
#include "common/LayerName.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/InGame/InGameParts.h"
#include "scenes/SquadTemplates.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Transform;

// One coin of each denomination, lowest first.
constexpr std::array<int, ItemManager::CoinKinds> CoinValues{1, 5, 10, 50, 100};
// The base sorting order of the props: backgrounds and unit pictures use it, cages and reward
// pictures one more, and marks and badges two more, so the layers of one prop stack without
// depending on creation order.
constexpr int PropOrder = 15;
constexpr float PickupRadius = 0.3f;
constexpr float PickupSize = 0.5f;
constexpr float RescueRadius = 0.45f;
constexpr float ItemRadius = 0.4f;
constexpr int NpcLooks = 8;
constexpr int TierBadges = 6;

// Creates a child with a sprite renderer. A positive `size` is the wanted width in world units:
// the scale is that width over the sprite's own, used for both axes so the proportions hold. A
// sprite 2.0 wide drawn at 0.8 gets the scale 0.4. Without a sprite, or with size 0, the scale is
// left alone and the caller sets it. The sprite's width must not be zero when a size is given.
engine::SpriteRenderer* Draw(const std::string& name, Transform* parent, const std::string& sprite, int order,
                             float size = 0.0f, engine::Vector3 at = {}) {
    GameObject* object = GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite.empty() ? nullptr : InGameKit::Sprite(sprite);
    renderer->sortingOrder = order;
    object->transform()->SetLocalPosition(at);
    if (size > 0.0f && renderer->sprite) {
        const float scale = size / renderer->sprite->worldSize().x;
        object->transform()->SetLocalScale({scale, scale, 1.0f});
    }
    return renderer;
}

// The layer and the trigger flag go together: the prop is found as an item and reports overlaps
// without pushing anything away.
void Trigger(GameObject* object, float radius) {
    object->layer = static_cast<int>(LayerName::Item);
    auto* collider = object->AddComponent<engine::CircleCollider2D>();
    collider->isTrigger = true;
    collider->radius = radius;
}

// A pickup: its background (child 0), its reward's picture (child 1) and the tier mark that units and
// equipment show (child 2).
GameObject* Pickup(Transform* parent) {
    GameObject* object = GameObject::Create("InGameItem", parent);
    Trigger(object, PickupRadius);
    auto* item = object->AddComponent<InGameItem>();
    item->bgSprite = Draw("Background", object->transform(), "", PropOrder, 0.0f);
    // No sprite is set yet, so Draw has no width to measure and the scale is worked out here: 0.5
    // / 0.64 is about 0.78. The picture below gets 0.8 of that, 0.625, and so leaves a rim of the
    // background visible.
    item->bgSprite->transform()->SetLocalScale({PickupSize / 0.64f, PickupSize / 0.64f, 1.0f});
    item->itemSprite = Draw("Picture", object->transform(), "", PropOrder + 1, 0.0f);
    item->itemSprite->transform()->SetLocalScale({0.8f * PickupSize / 0.64f, 0.8f * PickupSize / 0.64f, 1.0f});
    // It has to be drawn third to be child 2, and it starts hidden because a pickup of another
    // kind shows no tier.
    Draw("TierMark", object->transform(), "Sprites/Rescue/PickupTier", PropOrder + 2, 0.2f, {0.2f, 0.2f, 0.0f})
        ->gameObject()
        ->SetActive(false);
    return object;
}

ItemManager* BuildPickups() {
    GameObject* root = GameObject::Create("ItemManager");
    auto* manager = root->AddComponent<ItemManager>();
    manager->goldValue = CoinValues;
    auto* pool = GameObject::Create("ItemPool", root->transform())->AddComponent<ItemPool>();
    // The function itself is stored and not called; the parent is supplied with each later call.
    pool->obj_Item = Pickup;
    ItemImageData coins;
    // Sprite d belongs to the coin worth goldValue[d], so Coin_0 is the 1 and Coin_4 the 100. The
    // set becomes entry 0 of the pool's images.
    for (int d = 0; d < ItemManager::CoinKinds; ++d)
        coins.itemData.push_back(InGameKit::Sprite("Sprites/Effect/Coin_" + std::to_string(d)));
    pool->itemImage.push_back(std::move(coins));
    return manager;
}

// A caged unit or NPC: the unit's picture with its animator, the cage and the NPC's sign over it,
// the call for help above, the hero mark and the tier badge beside it.
engine::Template Rescue(std::vector<std::shared_ptr<engine::Sprite>> npcPictures) {
    // The list is captured by value because the template outlives the builder's local vector; the
    // sprites themselves stay shared between the units.
    return [npcPictures](Transform* parent) {
        GameObject* object = GameObject::Create("RescueUnit", parent);
        Trigger(object, RescueRadius);
        object->AddComponent<engine::Animator>();
        Transform* at = object->transform();
        // The look has no sprite and an animator of its own, apart from the one on the root, so
        // the unit's picture can be animated without moving the cage and the signs around it.
        engine::SpriteRenderer* look = Draw("UnitImage", at, "", PropOrder);
        look->gameObject()->AddComponent<engine::Animator>();
        auto* rescue = object->AddComponent<RescueUnit>();
        rescue->unitImage = look->gameObject();
        rescue->lockObjects = {
            Draw("Cage", at, "Sprites/Rescue/Cage", PropOrder + 1, 0.8f)->gameObject(),
            Draw("NpcSign", at, "Sprites/Rescue/NpcSign", PropOrder + 1, 0.35f, {0.0f, -0.45f, 0.0f})->gameObject()};
        rescue->helpObject =
            Draw("Help", at, "Sprites/Rescue/Help", PropOrder + 2, 0.4f, {0.0f, 0.6f, 0.0f})->gameObject();
        rescue->heroMark =
            Draw("HeroMark", at, "Sprites/Rescue/HeroMark", PropOrder + 2, 0.25f, {-0.32f, 0.32f, 0.0f})->gameObject();
        rescue->tierMarkRenderer = Draw("TierMark", at, "", PropOrder + 2, 0.0f, {0.32f, 0.32f, 0.0f});
        rescue->tierMarkRenderer->transform()->SetLocalScale({0.4f, 0.4f, 1.0f});
        rescue->npcPictures = npcPictures;
        return object;
    };
}

GameObject* ActiveItemProp(Transform* parent) {
    GameObject* object = GameObject::Create("ActiveItem", parent);
    Trigger(object, ItemRadius);
    auto* item = object->AddComponent<ActiveItem>();
    item->spriteRenderer = Draw("Picture", object->transform(), "", PropOrder, 0.0f);
    item->spriteRenderer->transform()->SetLocalScale({1.1f, 1.1f, 1.0f});
    return object;
}

RescueManager* BuildRescue() {
    auto* pool = GameObject::Create("RescuePool")->AddComponent<RescuePool>();
    std::vector<std::shared_ptr<engine::Sprite>> npcPictures;
    RescueManager::Controllers npcs;
    // Picture n and controller n describe the same NPC, so both lists are filled in one loop to
    // keep their indices equal.
    for (int n = 0; n < NpcLooks; ++n) {
        npcPictures.push_back(InGameKit::Sprite("Sprites/Rescue/Npc_" + std::to_string(n)));
        npcs.push_back(InGameKit::Controller("Npc_" + std::to_string(n), {"Idle", "Thanks"}));
    }
    pool->obj_Rescue = Rescue(npcPictures);
    pool->obj_Item = ActiveItemProp;
    auto* manager = GameObject::Create("RescueManager")->AddComponent<RescueManager>();
    manager->rescuePool = pool;
    // The unit looks: the normal units by index, then the first ten heroes.
    manager->controllers = SquadTemplates::NormalAnimations();
    const SquadTemplates::AnimationSets heroes = SquadTemplates::HeroAnimations();
    // Hero h ends up at the number of normal units plus h: with 12 normal looks, hero 3 is entry
    // 15. The minimum keeps the range inside the hero list when it holds fewer than HeroKinds
    // entries.
    manager->controllers.insert(manager->controllers.end(), heroes.begin(),
                                heroes.begin() + std::min<std::ptrdiff_t>(RescueManager::HeroKinds,
                                                                          static_cast<std::ptrdiff_t>(heroes.size())));
    manager->npcControllers = std::move(npcs);
    for (int t = 0; t < TierBadges; ++t)
        manager->tierMarks.push_back(InGameKit::Sprite("Sprites/Rescue/TierMark_" + std::to_string(t)));
    return manager;
}

} // namespace

void BuildInGameLoot(InGameParts& parts) {
    parts.itemManager = BuildPickups();
    BuildRescue();
}
