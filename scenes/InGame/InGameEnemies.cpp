/*
 * Puts together the enemy side of a battle: a world-space canvas for the boss bars, the pool, the
 * enemy spawner, the trap manager with its warning lines, and the two side walls. The pool
 * receives three builder functions that each create one object under a given parent; the spawner
 * and the trap manager receive that same pool and lists of looks found by index, so the pool is
 * made first. The results go into the shared InGameParts, which must already hold the camera if
 * the canvas is to get one.
 */
#include "battle/enemy/Enemy.h"
#include "battle/enemy/EnemyJump.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/enemy/EnemyPool.h"
#include "battle/enemy/Trap.h"
#include "battle/enemy/TrapAlert.h"
#include "battle/enemy/TrapManager.h"
#include "battle/field/CameraSetting.h"
#include "common/DataManager.h"
#include "common/LayerName.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteShaderEffect.h"
#include "engine/ui/Canvas.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/InGame/InGameParts.h"
#include "scenes/UiKit.h"

#include <cstdio>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Enemies and traps are both put on this layer, so a change here moves both.
constexpr int EnemyLayer = static_cast<int>(LayerName::Enemy);
// The side walls only turn the enemies that walk into them: they stay off layer 11, the squad's
// kill zone, where a member at the edge of its lane (x 4 plus its radius) would fall on touching them.
constexpr int WallLayer = 0;
// The field's side walls stand just outside the enemies' lane (x -4 to 4).
constexpr float WallInnerX = 4.2f;
// The box is centred at 4.2 + 2.0 / 2 = 5.2 and spans x 4.2 to 6.2; widening it moves the outer
// face only.
constexpr float WallWidth = 2.0f;
constexpr float WallHeight = 40.0f;
// The drawn body's scale at rest (the reset sets it).
constexpr float BodyScale = 0.67f;
constexpr int StatusMarkers = 4;
constexpr float MarkerHeight = 0.9f;
constexpr float MarkerSize = 0.35f;
constexpr float AuraSize = 1.1f;
// The shield and the aura sit around a body of size 1.
constexpr float EffectHeight = 0.25f;
// The boss bar in field units.
constexpr Vector2 BarSize{1.2f, 0.14f};
constexpr Vector2 MarkerBoxSize{0.2f, 0.2f};
constexpr int AlertLines = 3;
// Length of a horizontal line; the vertical ones are stretched to three times this, 30 units.
constexpr float AlertLength = 10.0f;
constexpr float AlertThickness = 0.08f;
constexpr int AlertOrder = 6;
constexpr int TrapOrder = 3;
constexpr float TrapSize = 0.7f;
constexpr int TrapRows = 3;

std::shared_ptr<engine::Sprite> EnemySprite(const std::string& name) {
    return InGameKit::Sprite("Sprites/Enemy/" + name);
}

// A sprite renderer on a child, scaled so that the picture is `size` field units across.
engine::SpriteRenderer* Picture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                                float size, int order) {
    GameObject* object = GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = EnemySprite(sprite);
    renderer->sortingOrder = order;
    // One factor for both axes keeps the picture's proportions: a sprite 2 units wide shown at
    // 0.35 gets a scale of 0.175. With no sprite, or one of zero width, the scale stays as created
    // and the renderer is returned all the same.
    if (renderer->sprite && renderer->sprite->worldSize().x > 0.0f) {
        const float scale = size / renderer->sprite->worldSize().x;
        object->transform()->SetLocalScale({scale, scale, 1.0f});
    }
    return renderer;
}

// A kind's body: its picture stands on the enemy's point and fills the collider above it
// (0.5 x colSize field units high at the resting scale).
std::shared_ptr<engine::Sprite> Body(const EnemyData& row) {
    // Index 7 gives mob007_1. The 16 bytes just hold a ten-digit index: 3 letters, 10 digits, 2
    // characters and the closing zero.
    char name[16];
    std::snprintf(name, sizeof name, "mob%03d_1", row.enemyIndex);
    const std::shared_ptr<engine::Sprite> loaded = EnemySprite(name);
    if (!loaded || loaded->size.y <= 0.0f) return loaded;
    // Size and pivot are changed on a copy, so whoever else holds the loaded sprite keeps its own
    // values.
    auto body = std::make_shared<engine::Sprite>(*loaded);
    // Dividing by BodyScale cancels the shrink at rest. With colSize 2 the height is 0.5 x 2 /
    // 0.67 = 1.49 units, shown as 1.0; a picture 149 pixels high then gets about 100 pixels per
    // unit. A colSize of zero or less counts as 1.
    const float height = 0.5f * static_cast<float>(row.colSize > 0 ? row.colSize : 1) / BodyScale;
    body->pixelsPerUnit = loaded->size.y / height;
    body->pivot = {0.5f, 0.0f};
    return body;
}

// Builds one enemy with its markers, auras and particle bodies already attached but hidden, and
// stores references to them in Enemy. Picture, animation and jump sit on a child, apart from the
// rigidbody and collider on the root.
GameObject* EnemyTemplate(engine::Transform* parent) {
    GameObject* root = GameObject::Create("Enemy", parent);
    root->layer = EnemyLayer;
    root->AddComponent<engine::Rigidbody2D>();
    root->AddComponent<engine::CircleCollider2D>()->isTrigger = true;

    GameObject* body = GameObject::Create("Body", root->transform());
    body->AddComponent<engine::SpriteRenderer>();
    body->AddComponent<engine::Animator>();
    auto* shader = body->AddComponent<engine::SpriteShaderEffect>();
    shader->effect = "Outline";
    auto* jump = body->AddComponent<EnemyJump>();
    jump->SetEnabled(false);

    auto* enemy = root->AddComponent<Enemy>();
    enemy->enemyJump = jump;
    enemy->spriteEffect = shader;

    GameObject* status = GameObject::Create("StatusObjs", root->transform());
    status->transform()->SetLocalPosition({0.0f, MarkerHeight, 0.0f});
    for (int s = 0; s < StatusMarkers; ++s)
        Picture("Status_" + std::to_string(s), status->transform(), "Status_" + std::to_string(s), MarkerSize, 7)
            ->gameObject()
            ->SetActive(false);
    enemy->statusObjs = status->transform();

    GameObject* effects = GameObject::Create("EffectObjs", root->transform());
    effects->transform()->SetLocalPosition({0.0f, EffectHeight, 0.0f});
    // The empty None takes child 0, which puts Reflection at 1 and Blizzard at 2.
    GameObject::Create("None", effects->transform())->SetActive(false);
    Picture("Reflection", effects->transform(), "Reflection", AuraSize, 6)->gameObject()->SetActive(false);
    Picture("Blizzard", effects->transform(), "Blizzard", AuraSize, 1)->gameObject()->SetActive(false);
    enemy->effectObjs = effects->transform();

    auto* landing = GameObject::Create("Landing", root->transform())->AddComponent<engine::ParticleSystem>();
    landing->playOnAwake = false;
    landing->loop = false;
    landing->duration = 0.5f;
    enemy->particleEffectObjs.emplace_back(landing);

    // The particle bodies of kinds 46 and 47, each with its two hit effects.
    GameObject* particles = GameObject::Create("ParticleBodies", root->transform());
    // The hit effects go into one flat list, two per body: effect e of body p is entry p * 2 + e,
    // so the second body's first effect is entry 2. A different inner count changes that sum.
    for (int p = 0; p < 2; ++p) {
        GameObject* shape = GameObject::Create("ParticleBody_" + std::to_string(p), particles->transform());
        shape->AddComponent<engine::ParticleSystem>();
        for (int e = 0; e < 2; ++e) {
            auto* hit = GameObject::Create("Hit_" + std::to_string(e), shape->transform())
                            ->AddComponent<engine::ParticleSystem>();
            hit->playOnAwake = false;
            hit->loop = false;
            enemy->particleMonsterEffect.emplace_back(hit);
        }
        shape->SetActive(false);
        enemy->particleMonster.emplace_back(shape);
    }
    particles->SetActive(false);
    return root;
}

// Laid out like an enemy, with a trigger circle on the root and the animated picture on a child.
// The radius is half of TrapSize, 0.35, to match the 0.7-wide sprites prepared in
// BuildInGameEnemies.
GameObject* TrapTemplate(engine::Transform* parent) {
    GameObject* root = GameObject::Create("Trap", parent);
    root->layer = EnemyLayer;
    root->AddComponent<engine::Rigidbody2D>();
    auto* collider = root->AddComponent<engine::CircleCollider2D>();
    collider->isTrigger = true;
    collider->radius = TrapSize * 0.5f;
    GameObject* body = GameObject::Create("Body", root->transform());
    body->AddComponent<engine::SpriteRenderer>()->sortingOrder = TrapOrder;
    body->AddComponent<engine::Animator>();
    root->AddComponent<Trap>();
    return root;
}

// A boss's bar on the field: child 0 the fill, child 1 the stage-boss marker.
GameObject* HpBarTemplate(engine::Transform* parent) {
    GameObject* bar = UiKit::Rect("EnemyHp", parent, {}, BarSize);
    UiKit::Image(bar, InGameKit::Dim);
    engine::Image* fill = UiKit::Image(UiKit::Fill("Fill", bar->transform()), InGameKit::Health);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->raycastTarget = false;
    // Created after the fill so that it becomes child 1. It sits left of the bar, at -1.2 / 2 -
    // 0.2 = -0.8.
    GameObject* marker =
        UiKit::Rect("StageBoss", bar->transform(), {-BarSize.x * 0.5f - MarkerBoxSize.x, 0.0f}, MarkerBoxSize);
    UiKit::Image(marker, InGameKit::Gold)->raycastTarget = false;
    marker->SetActive(false);
    return bar;
}

// The side walls that turn the side-walking enemies: each one's right vector points into the field.
void Walls() {
    for (const float side : {-1.0f, 1.0f}) {
        GameObject* wall = GameObject::Create(side < 0.0f ? "WallLeft" : "WallRight");
        wall->tag = "Wall";
        wall->layer = WallLayer;
        wall->transform()->SetPosition({side * (WallInnerX + WallWidth * 0.5f), 0.0f, 0.0f});
        // The half turn makes the right wall's right vector point to -x. The box is symmetric
        // about its centre, so it still covers the same area.
        if (side > 0.0f) wall->transform()->SetEulerAngles({0.0f, 0.0f, 180.0f});
        auto* box = wall->AddComponent<engine::BoxCollider2D>();
        box->isTrigger = true;
        box->size = {WallWidth, WallHeight};
    }
}

// Makes the three warning lines of one direction and returns them hidden, without a parent and
// with no position set. A horizontal line measures 10 by 0.08 units, a vertical one 0.08 by 30.
std::vector<engine::Ref<GameObject>> AlertSet(const char* name, bool vertical) {
    std::vector<engine::Ref<GameObject>> lines;
    for (int i = 0; i < AlertLines; ++i) {
        GameObject* line = GameObject::Create(name + std::to_string(i));
        auto* renderer = line->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = EnemySprite("AlertLine");
        renderer->color = {1.0f, 1.0f, 1.0f, 0.55f};
        renderer->sortingOrder = AlertOrder;
        if (renderer->sprite) {
            const Vector2 size = renderer->sprite->worldSize();
            const Vector2 wanted =
                vertical ? Vector2(AlertThickness, AlertLength * 3.0f) : Vector2(AlertLength, AlertThickness);
            // The axes are scaled separately, so the picture is stretched whatever its
            // proportions: a sprite 1 by 0.5 units gets 0.08 and 60 as a vertical line.
            line->transform()->SetLocalScale({wanted.x / size.x, wanted.y / size.y, 1.0f});
        }
        line->AddComponent<TrapAlert>();
        line->SetActive(false);
        lines.emplace_back(line);
    }
    return lines;
}

} // namespace

void BuildInGameEnemies(InGameParts& parts) {
    GameObject* canvasObject = GameObject::CreateRect("EnemyHpCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    if (parts.camera) canvas->worldCamera = parts.camera->_camera;

    auto* pool = GameObject::Create("EnemyPool")->AddComponent<EnemyPool>();
    // The pool is given the functions themselves; no enemy, trap or bar is built at this point.
    pool->enemy = EnemyTemplate;
    pool->trap = TrapTemplate;
    pool->obj_EnemyHp = HpBarTemplate;
    pool->canvas = canvasObject->transform();
    parts.enemyPool = pool;

    // Every kind walks, attacks, jumps and dies through one controller; its look is the kind's own.
    const auto controller = engine::Resources::Load<engine::AnimatorController>("Animators/Enemy");
    auto* spawner = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    spawner->enemyPool = pool;
    if (const auto& table = DataManager::Instance().enemyData; table && !table->empty()) {
        // The table is ordered by kind, so its last key is the largest. With kinds 1, 2 and 47
        // both lists get 48 entries and can be indexed by kind directly; the gaps have the shared
        // controller but no sprite.
        const auto count = static_cast<std::size_t>(table->rbegin()->first + 1);
        spawner->animatorControllers.assign(count, controller);
        spawner->enemySprites.resize(count);
        // A negative kind is skipped because the cast would turn it into a huge index, a null row
        // because Body needs its values.
        for (const auto& [kind, row] : *table)
            if (row && kind >= 0) spawner->enemySprites[static_cast<std::size_t>(kind)] = Body(*row);
    }
    parts.enemyManager = spawner;

    auto* traps = GameObject::Create("TrapManager")->AddComponent<TrapManager>();
    traps->enemyPool = pool;
    const auto trapController = engine::Resources::Load<engine::AnimatorController>("Animators/Trap");
    // Both lists grow by one entry per pass, even when a sprite is missing, so index t means the
    // same trap in each.
    for (int t = 0; t < TrapRows; ++t) {
        traps->animatorControllers.push_back(trapController);
        const auto sprite = EnemySprite("Trap_" + std::to_string(t));
        if (sprite && sprite->worldSize().x > 0.0f) {
            auto sized = std::make_shared<engine::Sprite>(*sprite);
            // The width is set through the pixels per unit because the trap template applies no
            // scale: 140 pixels / 0.7 gives 200 per unit, hence 0.7 units across.
            sized->pixelsPerUnit = sprite->size.x / TrapSize;
            traps->trapSprites.push_back(sized);
        } else {
            traps->trapSprites.push_back(sprite);
        }
    }
    traps->alertHorizon = AlertSet("AlertHorizon", false);
    traps->alertVertical = AlertSet("AlertVertical", true);
    parts.trapManager = traps;

    Walls();
}
