/*
 * Builds squad units, their gauges and animation controllers, and the preview that shows one unit
 * at work. Unit and Gauge return templates, functions that build a fresh object under a given
 * parent on each call. A preview is wired while its object is inactive and switched on only
 * afterwards, so its components start with their references in place. Preview uses the caller's
 * camera, while PreviewWorld makes its own camera, attack, effect and buff services and draws into
 * a texture shown in the given view.
 */
#include "scenes/SquadTemplates.h"

#include "battle/attack/AttackManager.h"
#include "battle/attack/AttackPool.h"
#include "battle/attack/BuffSystem.h"
#include "battle/effect/EffectManager.h"
#include "battle/squad/MIniInGameInfo.h"
#include "battle/squad/Player.h"
#include "battle/unit/UnitSynergy.h"
#include "common/GameDefine.h"
#include "common/LayerName.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShaderEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/InGame/InGameParts.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Transform;

constexpr float UnitRadius = 0.3f;
constexpr int BodyOrder = 20;
// One above the body, so that marks are drawn over the unit and not hidden behind it.
constexpr int MarkOrder = 21;
constexpr engine::Vector2 GaugeSize{0.5f, 0.06f};
// The preview's view: 2.4 units high, the unit standing 0.6 units above its bottom edge, so that
// its shots are seen for the first 1.8 units of their flight.
constexpr float PreviewViewHeight = 2.4f;
constexpr float PreviewUnitAboveBottom = 0.6f;
const engine::Color PreviewGround{0.12f, 0.2f, 0.16f, 1.0f};

// A hidden ring mark over the unit, `scale` times the body's size.
engine::Ref<GameObject> Mark(const std::string& name, Transform* unit, const std::string& sprite, float scale,
                             engine::Vector3 offset = {}) {
    GameObject* mark = GameObject::Create(name, unit);
    auto* renderer = mark->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = InGameKit::Sprite("Sprites/Squad/" + sprite);
    renderer->sortingOrder = MarkOrder;
    mark->transform()->SetLocalPosition(offset);
    mark->transform()->SetLocalScale({scale, scale, 1.0f});
    // Marks start hidden; the unit holds a reference to each and shows it by activating its
    // object.
    mark->SetActive(false);
    return mark;
}

// A one-shot effect under the unit: it neither starts by itself nor repeats, so it has to be
// played explicitly each time.
engine::Ref<engine::ParticleSystem> Particle(const std::string& name, Transform* unit) {
    auto* particle = GameObject::Create(name, unit)->AddComponent<engine::ParticleSystem>();
    particle->playOnAwake = false;
    particle->loop = false;
    return particle;
}

// Makes a three-state controller driven by the bool flags "Run" and "Death". Transitions name
// their target by its index in `states`, so the order in which the states are added below (0 Idle,
// 1 Run, 2 Death) must match those numbers.
std::shared_ptr<const engine::AnimatorController> UnitController(const std::string& name) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = name;
    for (const char* flag : {"Run", "Death"})
        controller->parameters.push_back({flag, engine::AnimatorParameterType::Bool});
    const auto state = [&](const char* stateName, bool loop) {
        engine::AnimatorStateData data;
        data.name = stateName;
        data.loop = loop;
        data.length = 0.5f;
        controller->states.push_back(std::move(data));
    };
    state("Idle", true);
    state("Run", true);
    state("Death", false);
    // The conditions refer to parameters by index, so both flags must already be in the list when
    // they are looked up.
    const int run = controller->FindParameter("Run");
    const int death = controller->FindParameter("Death");
    // Death from any state; Run and back to Idle by the run flag.
    controller->anyStateTransitions.push_back({2, false, 0.0f, false, {{death, engine::AnimatorConditionMode::If}}});
    controller->states[0].transitions.push_back({1, false, 0.0f, false, {{run, engine::AnimatorConditionMode::If}}});
    controller->states[1].transitions.push_back({0, false, 0.0f, false, {{run, engine::AnimatorConditionMode::IfNot}}});
    // Death is left only when its flag is cleared, and always to Idle. A unit revived with Run
    // still set therefore passes through Idle before it runs.
    controller->states[2].transitions.push_back(
        {0, false, 0.0f, false, {{death, engine::AnimatorConditionMode::IfNot}}});
    return controller;
}

// One separate controller per index, named by prefix and number: "Hero_" with a count of 3 gives
// Hero_0, Hero_1 and Hero_2. They differ only in name, and a count of zero gives an empty set.
SquadTemplates::AnimationSets Sets(const char* prefix, int count) {
    SquadTemplates::AnimationSets sets;
    for (int i = 0; i < count; ++i)
        sets.push_back(UnitController(prefix + std::to_string(i)));
    return sets;
}

} // namespace

// The unit's collider and Player sit on the root, while the picture and animator sit on the child
// "Body". The marks and particles are siblings of the body, so changes to the body's own transform
// or renderer leave them alone.
engine::Template SquadTemplates::Unit() {
    return [](Transform* parent) {
        GameObject* object = GameObject::Create("Player", parent);
        object->layer = static_cast<int>(LayerName::Player);
        object->tag = "Player";
        auto* collider = object->AddComponent<engine::CircleCollider2D>();
        // A trigger reports overlaps without pushing other bodies away.
        collider->isTrigger = true;
        collider->radius = UnitRadius;
        auto* player = object->AddComponent<Player>();
        Transform* unit = object->transform();

        GameObject* body = GameObject::Create("Body", unit);
        auto* renderer = body->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = InGameKit::Sprite("Sprites/HeroIcon/HeroIcon_0");
        renderer->sortingOrder = BodyOrder;
        // The shader effect is attached but off, so the body is drawn plainly until it is enabled.
        body->AddComponent<engine::SpriteShaderEffect>()->SetEnabled(false);
        body->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(UnitController("Unit"));
        GameObject::Create("ShotOrigin", unit);

        // All three caster marks stand on the same spot below the unit, so they overlap if shown
        // together.
        for (int i = 0; i < 3; ++i)
            player->buffCasterEffects.push_back(
                Mark("BuffCaster_" + std::to_string(i), unit, "Mark_Caster", 0.7f, {0.0f, -0.35f, 0.0f}));
        // Names and sprites count from 1 but the list from 0: BuffEffect_1 is `buffEffects[0]` and
        // BuffEffect_7 is `buffEffects[6]`.
        for (int num = 1; num <= 7; ++num)
            player->buffEffects.push_back(
                Mark("BuffEffect_" + std::to_string(num), unit, "Mark_Buff_" + std::to_string(num), 1.1f));
        for (int s = 0; s < 2; ++s)
            player->synergyEffects.push_back(
                Mark("Synergy_" + std::to_string(s), unit, "Mark_Synergy_" + std::to_string(s), 1.25f));
        // The order of these additions fixes the indices in `equipmentEffects`: 0 the battery
        // shield, 1 to 3 the shield charges, 4 the evasion flash. A new mark put in between would
        // shift those after it.
        player->equipmentEffects.push_back(Mark("BatteryShield", unit, "Mark_Shield", 1.35f));
        // The charges stand in a row above the unit, at x = -0.10, 0.15 and 0.40.
        for (int charge = 1; charge <= 3; ++charge)
            player->equipmentEffects.push_back(Mark("ShieldCharge_" + std::to_string(charge), unit, "Mark_Shield", 0.3f,
                                                    {-0.35f + 0.25f * static_cast<float>(charge), 0.45f, 0.0f}));
        player->equipmentEffects.push_back(Mark("EvasionFlash", unit, "Mark_Evasion", 1.2f));
        player->invincibleEffect = Mark("Invincible", unit, "Mark_Invincible", 1.5f);
        player->firstEnterBuf = Mark("FirstEnterBuf", unit, "Mark_Revival", 0.35f, {0.35f, -0.3f, 0.0f});
        player->knockBackEffect = Mark("KnockBack", unit, "Mark_KnockBack", 1.0f);
        player->dustEffect = Particle("Dust", unit);
        player->lvUpEffect = Particle("LvUp", unit);
        player->tierUpEffect = Particle("TierUp", unit);
        player->resurrectionEffect = Particle("Resurrection", unit);
        player->shieldOffEffect = Particle("ShieldOff", unit);
        return object;
    };
}

engine::Template SquadTemplates::Gauge() {
    return [](Transform* parent) {
        // Bar returns the fill image, whose parent is the gauge's root. The root is returned so
        // that moving or destroying the gauge takes the whole bar along, not just its fill.
        engine::Image* fill = InGameKit::Bar("SkillGauge", parent, {}, GaugeSize, InGameKit::Gauge);
        return fill->transform()->parent()->gameObject();
    };
}

SquadTemplates::AnimationSets SquadTemplates::HeroAnimations() {
    return Sets("Hero_", GameDefine::HeroUnitSize);
}

SquadTemplates::AnimationSets SquadTemplates::NormalAnimations() {
    return Sets("Normal_", GameDefine::NormalUnitSize);
}

// A world-space canvas, so gauges under it are placed in the same units as the squad and seen
// through `camera`.
GameObject* SquadTemplates::GaugeCanvas(const std::string& name, engine::Camera* camera, Transform* parent) {
    GameObject* object = GameObject::CreateRect(name, parent);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldCamera = camera;
    return object;
}

namespace {

// Gives the preview object its unit, gauge canvas and animation sets; the object is inactive, so
// that the preview's creation step runs once it is wired.
MIniInGameInfo* MakePreview(GameObject* object, engine::Camera* camera) {
    auto* preview = object->AddComponent<MIniInGameInfo>();
    preview->player = engine::Instantiate(SquadTemplates::Unit(), object->transform())->GetComponent<Player>();
    preview->canvas = SquadTemplates::GaugeCanvas("PreviewGauges", camera, object->transform())->transform();
    preview->gaugeObj = SquadTemplates::Gauge();
    preview->animatorControllersHero = SquadTemplates::HeroAnimations();
    preview->animatorControllersNormal = SquadTemplates::NormalAnimations();
    return preview;
}

} // namespace

// The caller owns the camera and gets the preview back already active. No attack, effect or buff
// services are set here, unlike in PreviewWorld.
MIniInGameInfo* SquadTemplates::Preview(Transform* parent, engine::Camera* camera) {
    GameObject* object = GameObject::Create("MIniInGameInfo", parent);
    object->SetActive(false);
    MIniInGameInfo* preview = MakePreview(object, camera);
    object->SetActive(true);
    return preview;
}

// `view` needs a rect transform with its final size, because the texture is sized from it once,
// here. The preview's object has no parent, so it does not go away with `view` and has to be
// destroyed separately.
MIniInGameInfo* SquadTemplates::PreviewWorld(GameObject& view, engine::Vector3 at) {
    GameObject* object = GameObject::Create("MIniInGameInfo");
    object->transform()->SetPosition(at);
    object->SetActive(false);
    Transform* world = object->transform();

    const engine::Rect area = view.rectTransform()->rect();
    auto* image = view.AddComponent<engine::RawImage>();
    image->raycastTarget = false;
    GameObject* eye = GameObject::Create("PreviewCamera", world);
    auto* camera = eye->AddComponent<engine::Camera>();
    // The orthographic size is half the visible height, so 2.4 units give 1.2.
    camera->orthographicSize = PreviewViewHeight / 2.0f;
    camera->backgroundColor = PreviewGround;
    // One texel per unit of the view's rect, with fractions cut off: a width of 300.7 gives 300.
    // The camera draws into this texture and the image in `view` shows the same one.
    camera->targetTexture = std::make_shared<engine::RenderTexture>(static_cast<int>(area.width),
                                                                    static_cast<int>(area.height), "UnitPreview");
    // The camera's centre is at y = 1.2 - 0.6 = 0.6, so it sees from -0.6 to 1.8 around the unit
    // at the origin. It stands 10 units back along z to have the unit in front of it.
    eye->transform()->SetLocalPosition({0.0f, PreviewViewHeight / 2.0f - PreviewUnitAboveBottom, -10.0f});
    image->texture = camera->targetTexture;

    MIniInGameInfo* preview = MakePreview(object, camera);
    // The attack services come first because the effect services are built from them. All of these
    // must be set before the object is activated below.
    const AttackServices attacks = BuildAttackServices(world);
    preview->attackPool = engine::Ref<IAttackPool>(attacks.pool);
    preview->attackManager = engine::Ref<IAttackManager>(attacks.manager);
    preview->effectManager = engine::Ref<IEffectManager>(BuildEffectServices(world, attacks));
    GameObject* squad = GameObject::Create("PreviewSquad", world);
    preview->buffSystem = engine::Ref<IBuffSystem>(squad->AddComponent<BuffSystem>());
    preview->unitSynergy = squad->AddComponent<UnitSynergy>();
    // Created (the unit readied and hidden), then hidden with its camera until a screen shows it.
    object->SetActive(true);
    object->SetActive(false);
    return preview;
}
