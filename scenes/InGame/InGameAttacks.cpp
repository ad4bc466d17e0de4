#include "battle/attack/Attack.h"
#include "battle/attack/AttackManager.h"
#include "battle/attack/AttackPool.h"
#include "battle/attack/BuffSystem.h"
#include "battle/attack/CircleAttackManager.h"
#include "battle/attack/EmberAttackManager.h"
#include "battle/attack/MultiAttackManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/InGame/InGameParts.h"
#include "scenes/UiKit.h"

#include <memory>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector2;

// Squad shot images 0 to 29 (the table rows' images, the horn's 28 and the telekinesis orbs' 29);
// enemy images 0 to 22 (the enemies' 10 to 12, the traps' 20 to 22).
constexpr int SquadShots = 30;
constexpr int EnemyShots = 23;
constexpr float SquadShotRadius = 0.2f;
constexpr float EnemyShotRadius = 0.25f;
// The pieces a motion shows: charge phases 0 to 2, the batter's effect 0, hits 1 to 6 and particles
// 7 and 8, the mace's head 0.
constexpr int ShotParts = 9;
constexpr int FirstParticlePart = 7;
constexpr int ShotOrder = 20;
constexpr float BuffIcon = 110.0f;

// The shots' animator: the integers the attacks set ("Tier" of normal squad shots, "AttackState" of
// the charges), over one flying state.
std::shared_ptr<engine::AnimatorController> ShotController() {
    auto controller = InGameKit::Controller("Shot", {"Fly"});
    controller->states[0].loop = true;
    for (const char* name : {"Tier", "AttackState"}) {
        engine::AnimatorParameter parameter;
        parameter.name = name;
        parameter.type = engine::AnimatorParameterType::Int;
        controller->parameters.push_back(parameter);
    }
    return controller;
}

engine::SpriteRenderer* Draw(GameObject* object, const std::string& sprite, int order) {
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = InGameKit::Sprite("Sprites/Attack/" + sprite);
    renderer->sortingOrder = order;
    return renderer;
}

// One attack image: a trigger circle tagged "Attack" with its picture and the hidden parts.
engine::Template Shot(const std::string& sprite, float radius,
                      const std::shared_ptr<engine::AnimatorController>& controller) {
    return [sprite, radius, controller](engine::Transform* parent) {
        GameObject* shot = GameObject::Create(sprite, parent);
        shot->tag = "Attack";
        // Before the attack, so that the animator has started when the attack sets its tier.
        shot->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
        Draw(shot, sprite, ShotOrder);
        auto* collider = shot->AddComponent<engine::CircleCollider2D>();
        collider->isTrigger = true;
        collider->radius = radius;
        shot->AddComponent<Attack>();
        for (int i = 0; i < ShotParts; ++i) {
            GameObject* part = GameObject::Create("Part" + std::to_string(i), shot->transform());
            Draw(part, "AttackPart", ShotOrder + 1);
            if (i >= FirstParticlePart) part->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
            part->SetActive(false);
        }
        return shot;
    };
}

// The three buff icons with their texts, stacked at the right below the combo; the last buff
// changed goes to the top.
BuffSystem* BuildBuffs(engine::Transform* hud) {
    GameObject* panel = UiKit::Rect("BuffIcons", hud, {-20.0f, -700.0f}, {360.0f, 3.0f * BuffIcon + 20.0f}, UiKit::TopRight);
    auto* column = panel->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 10.0f;
    column->childAlignment = engine::TextAnchor::UpperRight;
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    auto* buffs = panel->AddComponent<BuffSystem>();
    for (int i = 0; i < BuffSystem::BuffCount; ++i) {
        GameObject* icon = UiKit::Rect("Buff" + std::to_string(i), panel->transform(), {}, {BuffIcon, BuffIcon});
        engine::Image* image = UiKit::Image(icon, engine::Color::white, "Sprites/UI/Buff_" + std::to_string(i));
        image->raycastTarget = false;
        buffs->buffs[i] = image;
        // The text to the icon's left, its right edge 10 apart.
        engine::Text* text = InGameKit::Text("Text", icon->transform(), {-10.0f, 0.0f}, {230.0f, BuffIcon}, "", 34,
                                             {0.0f, 0.5f}, engine::TextAnchor::MiddleRight);
        text->rectTransform()->SetPivot({1.0f, 0.5f});
        buffs->buffTexts[i] = text;
        icon->SetActive(false);
    }
    return buffs;
}

} // namespace

AttackServices BuildAttackServices(engine::Transform* parent) {
    const auto controller = ShotController();
    auto* pool = GameObject::Create("AttackPool", parent)->AddComponent<AttackPool>();
    for (int i = 0; i < SquadShots; ++i)
        pool->playerAttack.push_back(Shot("Shot_" + std::to_string(i), SquadShotRadius, controller));
    for (int j = 0; j < EnemyShots; ++j)
        pool->enemyAttack.push_back(Shot("EnemyShot_" + std::to_string(j), EnemyShotRadius, controller));

    GameObject* root = GameObject::Create("AttackManager", parent);
    auto* manager = root->AddComponent<AttackManager>();
    manager->attackPool = pool;
    manager->emberAttackManager =
        GameObject::Create("EmberAttackManager", root->transform())->AddComponent<EmberAttackManager>();
    manager->multiAttackManager =
        GameObject::Create("MultiAttackManager", root->transform())->AddComponent<MultiAttackManager>();
    GameObject* circle = GameObject::Create("CircleAttackManager", root->transform());
    auto* orbit = circle->AddComponent<CircleAttackManager>();
    orbit->circleCenterObject = GameObject::Create("CircleCenter", circle->transform())->transform();
    manager->circleAttackManager = orbit;
    return {pool, manager};
}

void BuildInGameAttacks(InGameParts& parts) {
    const AttackServices attacks = BuildAttackServices(nullptr);
    parts.attackPool = attacks.pool;
    parts.attackManager = attacks.manager;
    parts.buffSystem = BuildBuffs(parts.hudCanvas);
}
