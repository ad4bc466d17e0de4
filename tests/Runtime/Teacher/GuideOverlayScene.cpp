/*
 * Builds, without a prefab, the lobby and guide overlay that the teacher tests share, and the
 * sample guide they play on them. BuildGuideOverlayScene makes the canvas, the lobby and the touch
 * notifier, then hands the canvas and notifier to BuildGuideOverlay, which creates the overlay's
 * widgets and stores them in the controller's fields. The helpers above them create single widgets
 * and wire the step buttons. LobbyGuide returns a function that TeacherController::Play calls to
 * record the steps, so nothing of the guide shows while it is being built.
 */
#include "GuideOverlayScene.h"

#include "Runtime/Teacher/DottedLineController.h"
#include "Runtime/Teacher/TeacherController.h"
#include "Runtime/TouchNotifier/TouchNotifier.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using KesUtil::Teacher::DottedLineController;
using KesUtil::Teacher::Teacher;
using KesUtil::Teacher::TeacherController;
using KesUtil::Teacher::TeachPointerType;
using test_canvas::Label;
using test_canvas::Rect;

namespace {

std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return engine::Resources::Load<engine::Sprite>("Sprites/Framework/" + name);
}

engine::Image* Panel(const std::string& name, engine::Transform* parent, Vector2 centre, Vector2 size, Color color) {
    auto* image = Rect(name, parent, centre, size)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// The button's image is also its target graphic, and the caption is a child of the same size
// centred on it, so caption and button move together.
GameObject* LobbyButton(const std::string& name, engine::Transform* parent, Vector2 centre, Vector2 size,
                        const std::string& caption) {
    engine::Image* image = Panel(name, parent, centre, size, {0.95f, 0.62f, 0.18f, 1});
    image->gameObject()->AddComponent<engine::Button>()->targetGraphic = image;
    Label(name + "Text", image->transform(), {0, 0}, size, 56, caption)->color = {0.2f, 0.1f, 0, 1};
    return image->gameObject();
}

// A button calling NextStep on the overlay.
engine::Button* StepButton(engine::Image* image, TeacherController* overlay) {
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The listener holds a Ref and asks it again on each click, so a click that finds no
    // controller behind it does nothing.
    const engine::Ref<TeacherController> target(overlay);
    button->onClick.AddListener([target] {
        if (TeacherController* guide = target.get()) guide->NextStep();
    });
    return button;
}

// A line of the world: its points, and its head's place, are world positions.
DottedLineController* DottedLine(const std::string& name, engine::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    auto* line = object->AddComponent<engine::LineRenderer>();
    // The line sorts at 10 and its arrow at 11, so the arrow is drawn over the end of the line.
    line->sortingOrder = 10;
    auto* dots = object->AddComponent<DottedLineController>();
    dots->lineRenderer = line;
    dots->shader = "KesUtil/DottedLine";
    GameObject* arrow = GameObject::Create("Arrow", object->transform());
    auto* head = arrow->AddComponent<engine::SpriteRenderer>();
    head->sprite = Picture("Guide_Arrow");
    head->sortingOrder = 11;
    arrow->transform()->SetLocalScale({0.6f, 0.6f, 1});
    dots->head = head;
    return dots;
}

} // namespace

TeacherController* BuildGuideOverlay(engine::Transform* canvas, KesUtil::TouchNotifier::TouchNotifier* touch,
                                     const std::string& name) {
    GameObject* root = test_canvas::FullScreen(name, canvas);
    // The root stays inactive until the last part is assigned, so the controller is not running
    // with half of its fields empty. A new field belongs before the SetActive(true) at the end.
    root->SetActive(false);
    auto* overlay = root->AddComponent<TeacherController>();
    engine::Transform* parts = root->transform();

    // The size is zero because the anchors are moved to the parent's corners: the rectangle then
    // stretches over the whole canvas, whatever its resolution. The layer is created before the
    // other parts so that they lie in front of it.
    engine::Image* dimmed = Panel("Dimmed", parts, {0, 0}, {0, 0}, {0, 0, 0, 0.6f});
    dimmed->rectTransform()->SetAnchorMin({0, 0});
    dimmed->rectTransform()->SetAnchorMax({1, 1});
    overlay->dimmed = dimmed;
    overlay->dimmedButton = StepButton(dimmed, overlay);
    // Two spotlights and two lines make 0 and 1 the valid indexes for the steps that take one.
    for (int i = 0; i < 2; ++i)
        overlay->spotlights.emplace_back(
            Panel("Spotlight" + std::to_string(i), parts, {0, 0}, {300, 300}, {1, 1, 0.85f, 0.35f}));
    // A null parent makes the lines world objects, so deactivating the overlay's root does not
    // hide them through the hierarchy. The overlay's name in theirs keeps the lines of two
    // overlays apart.
    for (int i = 0; i < 2; ++i)
        overlay->dottedLines.emplace_back(DottedLine(name + "Line" + std::to_string(i), nullptr));

    // The text is a child of the panel and hides with it. Its 820 x 240 box inside the panel's 900
    // x 300 leaves 40 pixels at the sides and 30 above and below.
    engine::Image* back = Panel("DescriptionBack", parts, {0, 420}, {900, 300}, {0.1f, 0.12f, 0.2f, 0.95f});
    overlay->discriptionBack = back;
    overlay->discription = Label("Description", back->transform(), {0, 0}, {820, 240}, 52);
    overlay->title = Label("Title", parts, {0, 660}, {900, 120}, 72);
    engine::Image* next = Panel("ContinueButton", parts, {0, 180}, {360, 130}, {0.3f, 0.75f, 0.35f, 1});
    overlay->button = StepButton(next, overlay);
    overlay->buttonText = Label("ContinueText", next->transform(), {0, 0}, {340, 110}, 56);

    engine::Image* pointer = Panel("Pointer", parts, {0, 0}, {150, 150}, Color::white);
    // The hand lies over the very button it points at, so it must let taps through to what is
    // beneath it.
    pointer->raycastTarget = false;
    overlay->pointer = pointer;
    // The image gets no sprite here; the steps choose one of these pictures by pointer type.
    overlay->pointerOne = Picture("Guide_PointerOne");
    overlay->pointerOneDown = Picture("Guide_PointerOneDown");
    overlay->pointerTwo = Picture("Guide_PointerTwo");
    overlay->pointerZoomIn = Picture("Guide_PointerZoomIn");
    overlay->pointerZoomOut = Picture("Guide_PointerZoomOut");
    overlay->pointerZoomReady = Picture("Guide_PointerZoomReady");
    overlay->touchModule = touch;
    root->SetActive(true);
    return overlay;
}

GuideOverlayScene BuildGuideOverlayScene() {
    GuideOverlayScene scene;
    scene.canvas = test_canvas::MakeCanvas();
    auto* canvas = scene.canvas->gameObject()->GetComponent<engine::Canvas>();
    // A camera canvas gives the widgets world positions, so the pointer, the spotlights and the
    // world-space dotted lines can all be placed from a button's transform position.
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = engine::Camera::main();
    canvas->planeDistance = 10;

    engine::Image* lobby = Panel("Lobby", scene.canvas, {0, 0}, {0, 0}, {0.2f, 0.35f, 0.55f, 1});
    lobby->rectTransform()->SetAnchorMin({0, 0});
    lobby->rectTransform()->SetAnchorMax({1, 1});
    Label("LobbyTitle", lobby->transform(), {0, 800}, {900, 140}, 88, "Lobby");
    scene.battleButton = LobbyButton("BattleButton", lobby->transform(), {0, -600}, {460, 180}, "Battle");
    scene.shopButton = LobbyButton("ShopButton", lobby->transform(), {-300, -150}, {300, 150}, "Shop");

    // The notifier is a root object, not a child of the canvas, so destroying the canvas leaves it
    // alive.
    scene.touch = GameObject::Create("Touch")->AddComponent<KesUtil::TouchNotifier::TouchNotifier>();
    // Built after the lobby, so the overlay is the later sibling and covers it.
    scene.overlay = BuildGuideOverlay(scene.canvas, scene.touch, "GuideOverlay");
    return scene;
}

Teacher::Scenario LobbyGuide(const GuideOverlayScene& scene, const GuideTexts& texts) {
    // The buttons and the texts are captured by value, so the returned scenario does not depend on
    // the scene struct or the caller's texts staying alive.
    const engine::Ref<GameObject> battle(scene.battleButton), shop(scene.shopButton);
    return [battle, shop, texts](Teacher& guide) {
        // Both positions are read when Play builds the steps, not when a step starts. The canvas
        // must have been fitted by a frame before that, or the spotlights and the line are placed
        // from stale positions.
        const engine::Vector3 battleAt = battle->transform()->position(), shopAt = shop->transform()->position();
        guide.SetDimmed(true, {0, 0, 0, 0.6f}, 0.25f);
        guide.SetPositionFollow(battle.get());
        // The pointer and the spotlight grow together, and WaitAll holds the next step until both
        // are done.
        guide.Spawn(
            [&](Teacher& both) {
                both.SetPointerWithScaleUp(TeachPointerType::One);
                // The place is in world units but the size is in canvas pixels: 540 x 240 around a
                // 460 x 180 button leaves a rim of 40 pixels at the sides and 30 above and below.
                both.SetSpotlightWithScaleUp(0, {battleAt.x, battleAt.y}, {540, 240});
            },
            KesUtil::Tween::SpawnType::WaitAll);
        // Both ends are world positions. At 100 pixels a unit the line starts at pixel (320, 260),
        // just under the description panel's lower edge at 270, and with the button at (0, -6) it
        // ends at (1, -5), 10 pixels above the button's top edge.
        guide.SetDottedLine(0, {3.2f, 2.6f}, {battleAt.x + 1.0f, battleAt.y + 1.0f}, {1, 0.85f, 0.2f, 1}, 0.16f, 1.2f,
                            1, 0.1f, 0.4f, false);
        guide.SetTitle(texts.title, Color::white);
        guide.SetDiscriptionScaleUp(texts.description, Color::white);
        guide.WaitClickedButton(texts.next);
        guide.ClearTitleAndDiscription();
        guide.HideDottedLine(0, false);
        guide.HideSpotlightWithScaleDown(0);
        // The tap is simulated where the pointer is, so the move to the shop button has to come
        // before it.
        guide.MovePointerFollow(shop.get(), 0.4f);
        guide.SingleTapWithSimulate();
        guide.SetSpotlight(1, {shopAt.x, shopAt.y}, {380, 220});
        guide.WaitClickedDimmed();
        guide.HidePointerWithScaleDown(TeachPointerType::One);
        guide.SetDimmed(false, {0, 0, 0, 0}, 0.25f);
    };
}
