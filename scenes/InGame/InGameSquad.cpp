/*
 * Builds the objects that spawn, steer and mark the player's squad and links them through the
 * fields of InGameParts. BuildInGameSquad creates the pool first, then the manager that refers to
 * it, and gives both the same UnitSynergy. The helpers add buff icons, touch faces and auto-play
 * controls, leaving out those whose canvas or input component is null in parts. What is read from
 * parts, such as the input manager and the popups, has to be set before the call. The finished
 * pool, manager and auto-mode controller are written back at the end.
 */
#include "battle/field/CameraSetting.h"
#include "battle/hud/InGameUnitPopup.h"
#include "battle/hud/ResurrectionPopup.h"
#include "battle/input/AutoModeController.h"
#include "battle/input/InputManager.h"
#include "battle/input/InputTouch.h"
#include "battle/squad/FomationInfo.h"
#include "battle/squad/PlayerManager.h"
#include "battle/squad/PlayerPool.h"
#include "battle/unit/UnitSynergy.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/InGame/InGameParts.h"
#include "scenes/SquadTemplates.h"
#include "scenes/UiKit.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// Below the heads-up display, so its controls stay on top of the touch controls' faces.
constexpr int TouchOrder = 5;
// World width the dash line is stretched to, whatever the size of its sprite.
constexpr float FieldWidth = 10.0f;
constexpr float DashLineThickness = 0.06f;
constexpr int DashLineOrder = -50;
// Button2: the steering buttons sit at the left edge up to the right end of the steering area, the
// dash button at the right edge; all below a quarter of the screen.
constexpr float Button2Size = 270.0f;
// Right edge of the right steering button: at 270 wide it spans 290 to 560, which leaves a gap of
// 20 after the left button's 0 to 270.
constexpr float Button2SteeringEnd = 560.0f;
constexpr float Button2Bottom = 40.0f;
constexpr float DashButtonEdge = -20.0f;
// Side of the square stick pad and, negated, its resting position. Because the pad is centred on
// that point, it reaches only from -450 to -150 on both axes and stays wholly outside the lower
// left corner.
constexpr float StickPad = 300.0f;
constexpr float Button2Alpha = 0.45f;
constexpr float StickKnob = 120.0f;
constexpr float BuffIconSize = 90.0f;

// Creates a picture whose pivot point lies at `position` from the anchor. With the BottomRight
// anchor and pivot {1, 0}, x = -30 therefore leaves 30 units between the picture's right side and
// the screen edge. Raycasts are off, so a face does not catch the pointer itself.
engine::Image* Face(const std::string& name, Transform* parent, Vector2 position, Vector2 size, Vector2 anchor,
                    const std::string& sprite, Vector2 pivot, float alpha = 1.0f) {
    GameObject* object = UiKit::Rect(name, parent, position, size, anchor);
    object->rectTransform()->SetPivot(pivot);
    engine::Image* image = UiKit::Image(object, {1.0f, 1.0f, 1.0f, alpha}, "Sprites/Squad/" + sprite);
    image->raycastTarget = false;
    return image;
}

// The index only goes into the name; the place in touchModes comes from push_back. The calls must
// therefore run in the order 0, 1, 2, 3 for a scheme number to find its own panel.
GameObject* Panel(InputTouch& touch, Transform* canvas, int index) {
    GameObject* panel = UiKit::Fill("TouchMode" + std::to_string(index), canvas);
    panel->SetActive(false);
    touch.touchModes.push_back(panel);
    return panel;
}

// The faces of the four touch schemes, which the touch controller shows by scheme, and DirectOne's
// dash line across the field.
void BuildTouchControls(InGameParts& parts, InputTouch& touch) {
    GameObject* canvas = UiKit::Canvas("TouchCanvas", TouchOrder);
    touch.canvas = canvas->rectTransform();
    if (parts.camera) touch._camera = parts.camera->_camera;
    Transform* root = canvas->transform();

    // Panel 0 gets no faces, but it must exist so that the later panels keep their positions in
    // touchModes.
    Panel(touch, root, 0);
    Transform* one = Panel(touch, root, 1)->transform();
    Face("DashArea", one, {-30.0f, 420.0f}, {120.0f, 120.0f}, UiKit::BottomRight, "Touch_Dash", {1.0f, 0.0f});
    Transform* two = Panel(touch, root, 2)->transform();
    // Off comes first and on second, so index 0 is the picture both dash buttons start with.
    touch.dashBtnImage = {InGameKit::Sprite("Sprites/Squad/Touch_DashOff"),
                          InGameKit::Sprite("Sprites/Squad/Touch_DashOn")};
    touch.dashBtn.push_back(
        Face("DashBtnLeft", two, {30.0f, 40.0f}, {200.0f, 200.0f}, UiKit::BottomLeft, "Touch_DashOff", UiKit::BottomLeft));
    touch.dashBtn.push_back(
        Face("DashBtnRight", two, {-30.0f, 40.0f}, {200.0f, 200.0f}, UiKit::BottomRight, "Touch_DashOff", {1.0f, 0.0f}));
    // Button2 and Rectangle share panel 3, so Button2's faces are faint: under Rectangle they show
    // behind the stick while a finger is down.
    Transform* three = Panel(touch, root, 3)->transform();
    // Each call appends to button2Inputs, so the order of the three calls below fixes the indices:
    // 0 is left, 1 is right and 2 is dash.
    const auto button2 = [&](const char* name, float x, Vector2 anchor, Vector2 pivot, const char* sprite) {
        touch.button2Inputs.push_back(
            Face(name, three, {x, Button2Bottom}, {Button2Size, Button2Size}, anchor, sprite, pivot, Button2Alpha)
                ->rectTransform());
    };
    button2("LeftBtn", 0.0f, UiKit::BottomLeft, UiKit::BottomLeft, "Touch_Left");
    button2("RightBtn", Button2SteeringEnd, UiKit::BottomLeft, {1.0f, 0.0f}, "Touch_Right");
    button2("DashBtn", DashButtonEdge, UiKit::BottomRight, {1.0f, 0.0f}, "Touch_Dash");
    // The stick waits off the screen until a finger lands.
    engine::Image* pad =
        Face("Stick", three, {-StickPad, -StickPad}, {StickPad, StickPad}, UiKit::BottomLeft, "Touch_Pad", UiKit::Centre);
    // Both fields refer to the same rectangle, so moving it through either one moves the pad, and
    // the knob follows as its child.
    touch.rectangleBg = pad->rectTransform();
    touch.rectanglePadBg = pad->rectTransform();
    Face("Knob", pad->transform(), {}, {StickKnob, StickKnob}, UiKit::Centre, "Touch_Stick", UiKit::Centre);

    // The line is a world sprite outside the touch canvas, so hiding the panels does not hide it;
    // it has its own active flag.
    GameObject* line = GameObject::Create("DashCutLine");
    auto* renderer = line->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = InGameKit::Sprite("Sprites/Squad/Squad_DashLine");
    renderer->sortingOrder = DashLineOrder;
    if (renderer->sprite) {
        const Vector2 size = renderer->sprite->worldSize();
        line->transform()->SetLocalScale({FieldWidth / size.x, DashLineThickness / size.y, 1.0f});
    }
    line->SetActive(false);
    touch.dashCutlineObj = line;
}

// The squad buff icons on the heads-up display (haste, invincibility, range, power), each with the
// fill of its timer, under the counters at the left.
void BuildBuffIcons(InGameParts& parts, PlayerManager& manager) {
    // Without a HUD canvas both buff lists of the manager get no entries, so code indexing them
    // must allow for that.
    if (!parts.hudCanvas) return;
    for (int i = 0; i < 4; ++i) {
        // The step is 90 + 12 = 102, which puts the icons' left edges at 30, 132, 234 and 336.
        const Vector2 at{30.0f + static_cast<float>(i) * (BuffIconSize + 12.0f), -270.0f};
        engine::Image* icon = Face("SquadBuff_" + std::to_string(i), parts.hudCanvas, at, {BuffIconSize, BuffIconSize},
                                   UiKit::TopLeft, "SquadBuff_" + std::to_string(i), UiKit::TopLeft);
        // The timer is a dimming child stretched over the icon, so it covers the picture by its
        // fill amount and disappears together with it.
        engine::Image* fill = UiKit::Image(UiKit::Fill("Timer", icon->transform()), InGameKit::Dim);
        fill->type = engine::ImageType::Filled;
        fill->fillMethod = engine::FillMethod::Vertical;
        fill->raycastTarget = false;
        icon->gameObject()->SetActive(false);
        // The two lists are filled in step: entry i of buffObjects and entry i of buffImages
        // belong to the same buff.
        manager.buffObjects.push_back(icon->gameObject());
        manager.buffImages.push_back(fill);
    }
}

// The auto-play switch and the speed button under the pause button.
AutoModeController* BuildAutoPlay(InGameParts& parts) {
    auto* autoMode = GameObject::Create("AutoModeController")->AddComponent<AutoModeController>();
    autoMode->inputManager = parts.inputManager;
    // This is the transform of the object that carries InputTouch, not that of a squad unit.
    if (parts.inputManager && parts.inputManager->inputTouch)
        autoMode->playerTransform = parts.inputManager->inputTouch->transform();
    // The controller is returned even without a HUD, but then its toggle and speed text stay
    // unset.
    if (!parts.hudCanvas) return autoMode;
    engine::Toggle* toggle = UiKit::Toggle("AutoModeToggle", parts.hudCanvas, {}, {96.0f, 96.0f});
    InGameKit::Place(*toggle, UiKit::TopRight, {-30.0f, -230.0f});
    // The face covers the toggle, so it must let raycasts through or it would take the clicks
    // meant for the toggle.
    UiKit::Image(UiKit::Fill("AutoFace", toggle->transform()), engine::Color::white, "Sprites/Squad/Squad_Auto")
        ->raycastTarget = false;
    // The listeners hold this reference and test it on every call, so an event that arrives when
    // the controller is gone does nothing.
    const engine::Ref<AutoModeController> self(autoMode);
    // The toggle's new value is dropped: ToggleAutoMode is called without it, whichever way the
    // switch went.
    toggle->onValueChanged.AddListener([self](bool) {
        if (self) self->ToggleAutoMode();
    });
    autoMode->autoModeToggle = toggle;
    engine::Button* speed = UiKit::Button("SpeedModeBtn", parts.hudCanvas, {}, {96.0f, 96.0f}, "1", 34);
    // 110 below the toggle; with both controls 96 high, that leaves a gap of 14.
    InGameKit::Place(*speed, UiKit::TopRight, {-30.0f, -340.0f});
    speed->onClick.AddListener([self] {
        if (self) self->SpeedMode();
    });
    // Finds the caption that was created with the button, so the controller can rewrite the
    // initial "1".
    autoMode->speedModeText = speed->GetComponentInChildren<engine::Text>();
    return autoMode;
}

} // namespace

void BuildInGameSquad(InGameParts& parts) {
    auto* synergy = GameObject::Create("UnitSynergy")->AddComponent<UnitSynergy>();

    // The pool comes before the squad manager, so the shared squad states exist for its spawn.
    auto* pool = GameObject::Create("PlayerPool")->AddComponent<PlayerPool>();
    pool->player = SquadTemplates::Unit();
    pool->gaugeObj = SquadTemplates::Gauge();
    // The camera is optional here: without one, the gauge canvas is built with a null pointer.
    engine::Camera* camera = parts.camera ? parts.camera->_camera.get() : nullptr;
    pool->canvas = SquadTemplates::GaugeCanvas("GaugeCanvas", camera)->transform();
    pool->unitSynergy = synergy;

    GameObject* object = GameObject::Create("PlayerManager");
    auto* manager = object->AddComponent<PlayerManager>();
    // Child 0, which the stage end hides: the control-point marker.
    GameObject* marker = GameObject::Create("FirstUnit", object->transform());
    auto* ring = GameObject::Create("MarkerRing", marker->transform())->AddComponent<engine::SpriteRenderer>();
    ring->sprite = InGameKit::Sprite("Sprites/Squad/Squad_Marker");
    // One order above the dash line, so the ring is drawn over it where they cross.
    ring->sortingOrder = DashLineOrder + 1;
    ring->transform()->SetLocalScale({0.6f, 0.6f, 1.0f});
    manager->firstUnit = marker->transform();
    // Has to be created after the marker, which must remain child 0 of the manager's object.
    GameObject* flash = GameObject::Create("ShieldOff", object->transform());
    auto* flashRenderer = flash->AddComponent<engine::SpriteRenderer>();
    flashRenderer->sprite = InGameKit::Sprite("Sprites/Squad/Squad_ShieldOff");
    flash->SetActive(false);
    manager->shieldOff = flash;
    manager->inputManager = parts.inputManager;
    manager->fomationInfo = FomationInfo::Load("Settings/FomationInfo");
    manager->playerPool = pool;
    // The pointer is copied now, so a popup stored in parts after this point would not reach the
    // manager.
    manager->inGameUnitPopup = parts.unitPopup;
    manager->unitSynergy = synergy;
    manager->resurrectionPopup = parts.resurrectionPopup;
    manager->animatorControllersHero = SquadTemplates::HeroAnimations();
    manager->animatorControllersNormal = SquadTemplates::NormalAnimations();
    BuildBuffIcons(parts, *manager);

    if (parts.inputManager && parts.inputManager->inputTouch)
        BuildTouchControls(parts, *parts.inputManager->inputTouch);
    parts.autoMode = BuildAutoPlay(parts);
    // Published for the builders that run after this one with the same parts.
    parts.playerManager = manager;
    parts.playerPool = pool;
}
