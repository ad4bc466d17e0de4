#include "scenes/TutorialScene.h"

#include "battle/InGameUI.h"
#include "battle/MapScrollMove.h"
#include "battle/attack/ObjActiveOff.h"
#include "common/TouchType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "scenes/DialoguePanel.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/InGame/InGameScene.h"
#include "scenes/UiKit.h"
#include "tutorial/CountDownText.h"
#include "tutorial/TutorialStage.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// Above the HUD and the battle's popups, below the card choice and the result.
constexpr int TutorialOrder = 22;
constexpr engine::Color Highlight{1.0f, 0.95f, 0.55f, 0.18f};
constexpr engine::Color Clear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr float BannerTime = 1.5f;
constexpr float ClipLength = 0.25f;

// A panel that opens and closes with the clips "OpenPopup" and "ClosePopup".
void PopupClips(GameObject* panel) {
    auto* clips = panel->AddComponent<engine::Animation>();
    clips->clips = {{"OpenPopup", ClipLength, false}, {"ClosePopup", ClipLength, false}};
    clips->playAutomatically = false;
}

engine::Text* Fixed(TutorialStage& stage, int index, const std::string& name, Transform* parent, Vector2 position,
                    Vector2 size, int fontSize) {
    engine::Text* text = InGameKit::Text(name, parent, position, size, "", fontSize);
    stage.tutorialTexts[static_cast<std::size_t>(index)] = text;
    return text;
}

// The instruction panel at the top and the full-screen "next" button of the dialogue, which carries
// the dialogue panel, so that both show only while a dialogue runs.
void BuildDialogue(TutorialStage& stage, Transform* canvas) {
    engine::Button* next = UiKit::Button("EventBtn", canvas, {}, UiKit::Reference, "", 10);
    GameObject* button = next->gameObject();
    next->targetGraphic->color = Clear;
    button->transform()->Find("Text")->gameObject()->SetActive(false);
    BuildDialoguePanel(button->transform(), stage.gameEvent, false);
    stage.gameEvent.nextTime = 3.0f;
    stage.eventBtn = next;
    button->SetActive(false);

    GameObject* popup = UiKit::Rect("TutorialPopup", canvas, {0.0f, -330.0f}, {900.0f, 170.0f}, {0.5f, 1.0f});
    UiKit::Image(popup, InGameKit::Panel)->raycastTarget = false;
    PopupClips(popup);
    stage.tutorialPopup = popup;
    stage.tutorialPopupText = InGameKit::Text("TutorialPopupText", popup->transform(), {}, {860.0f, 150.0f}, "", 40);
    popup->SetActive(false);
}

// The layer of the drills: the two drag areas, the highlights of the bands and the three hint
// animators, all placed by the chapter at run time.
void BuildDrills(TutorialStage& stage, Transform* canvas) {
    GameObject* layer = UiKit::Fill("TutorialEventTrigger", canvas);
    stage.tutorialEventTrigger = layer;
    for (int band = 0; band < 3; ++band) {
        GameObject* highlight = UiKit::Rect("Highlight" + std::to_string(band), layer->transform(), {}, {1080.0f, 960.0f});
        UiKit::Image(highlight, Highlight)->raycastTarget = false;
        stage.popupObjects[static_cast<std::size_t>(band)] = highlight->rectTransform();
        highlight->SetActive(false);
    }
    for (int area = 0; area < 2; ++area) {
        GameObject* drag = UiKit::Rect("DragArea" + std::to_string(area), layer->transform(), {}, {1080.0f, 960.0f});
        UiKit::Image(drag, Clear);
        auto* trigger = drag->AddComponent<engine::EventTrigger>();
        const engine::Ref<TutorialStage> owner(&stage);
        trigger->On(engine::EventTriggerType::Drag).AddListener([owner](engine::PointerEventData& data) {
            if (owner) owner->OnDrag(data);
        });
        trigger->On(engine::EventTriggerType::EndDrag).AddListener([owner](engine::PointerEventData& data) {
            if (owner) owner->EndDrag(data);
        });
        stage.triggerObjects[static_cast<std::size_t>(area)] = drag->rectTransform();
        drag->SetActive(false);
    }
    const auto controller = InGameKit::Controller(
        "TutorialHint", {TutorialStage::tutorialAniNames[0], TutorialStage::tutorialAniNames[1],
                         TutorialStage::tutorialAniNames[2], TutorialStage::tutorialAniNames[3],
                         TutorialStage::tutorialAniNames[4], TutorialStage::tutorialAniNames[5],
                         TutorialStage::tutorialAniNames[6], TutorialStage::tutorialAniNames[7],
                         TutorialStage::tutorialAniNames[8], TutorialStage::tutorialAniNames[9],
                         TutorialStage::tutorialAniNames[10]});
    constexpr const char* Pictures[] = {"Sprites/Tutorial/Tutorial_Hand", "Sprites/Tutorial/Tutorial_Area",
                                        "Sprites/Tutorial/Tutorial_DashBtn"};
    for (int hint = 0; hint < 3; ++hint) {
        GameObject* object = UiKit::Rect("Hint" + std::to_string(hint), layer->transform(), {}, {220.0f, 220.0f});
        UiKit::Image(object, engine::Color::white, Pictures[hint])->raycastTarget = false;
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        stage.tutorialGuideObjects[static_cast<std::size_t>(hint)] = animator;
        object->SetActive(false);
    }
    layer->SetActive(false);
}

// The control choice with its two schemes, the chapter banner and the tips.
void BuildPanels(TutorialStage& stage, Transform* canvas) {
    GameObject* choice = UiKit::Rect("ControllerChoice", canvas, {0.0f, -60.0f}, {960.0f, 720.0f});
    UiKit::Image(choice, InGameKit::Box);
    stage.tutorialControllerChoiceObject = choice;
    Transform* inside = choice->transform();
    Fixed(stage, 9, "SelectInput", inside, {0.0f, 300.0f}, {900.0f, 70.0f}, 44);
    Fixed(stage, 10, "ChangeInput", inside, {0.0f, 225.0f}, {900.0f, 60.0f}, 28);
    constexpr struct {
        float x;
        TouchType scheme;
        int name, text, label;
    } Schemes[]{{-230.0f, TouchType::DirectTwo, 11, 13, 15}, {230.0f, TouchType::DirectOne, 12, 14, 16}};
    for (const auto& scheme : Schemes) {
        GameObject* card = UiKit::Rect("Scheme" + std::to_string(static_cast<int>(scheme.scheme)), inside,
                                       {scheme.x, -40.0f}, {420.0f, 420.0f});
        UiKit::Image(card, InGameKit::Panel);
        Fixed(stage, scheme.name, "Name", card->transform(), {0.0f, 160.0f}, {400.0f, 60.0f}, 36);
        Fixed(stage, scheme.text, "Text", card->transform(), {0.0f, 30.0f}, {400.0f, 160.0f}, 30);
        engine::Button* pick = UiKit::Button("ChoiceBtn", card->transform(), {0.0f, -150.0f}, {300.0f, 84.0f}, "", 36);
        stage.tutorialTexts[static_cast<std::size_t>(scheme.label)] =
            pick->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
        const engine::Ref<TutorialStage> owner(&stage);
        const int value = static_cast<int>(scheme.scheme);
        pick->onClick.AddListener([owner, value] {
            if (owner) owner->ChangeTouchType(value);
        });
    }
    choice->SetActive(false);

    GameObject* banner = UiKit::Rect("Complete", canvas, {0.0f, 200.0f}, {700.0f, 150.0f});
    UiKit::Image(banner, engine::Color::white, "Sprites/Tutorial/Tutorial_Complete")->raycastTarget = false;
    banner->AddComponent<ObjActiveOff>()->offTime = BannerTime;
    stage.complete = banner;
    banner->SetActive(false);

    // The tip panel (its title and the drills' texts) and the tip of the obstacle run.
    GameObject* tip = UiKit::Rect("Tip0", canvas, {0.0f, -520.0f}, {900.0f, 300.0f}, {0.5f, 1.0f});
    UiKit::Image(tip, InGameKit::Panel)->raycastTarget = false;
    Fixed(stage, 8, "Title", tip->transform(), {0.0f, 110.0f}, {860.0f, 60.0f}, 36);
    for (int line = 0; line < 4; ++line)
        Fixed(stage, line, "Line" + std::to_string(line), tip->transform(), {0.0f, 50.0f - 48.0f * line}, {860.0f, 46.0f},
              28);
    stage.Tips[0] = tip;
    tip->SetActive(false);
    GameObject* obstacleTip = UiKit::Rect("Tip4", canvas, {0.0f, 260.0f}, {900.0f, 130.0f});
    UiKit::Image(obstacleTip, InGameKit::Panel)->raycastTarget = false;
    Fixed(stage, 4, "Line0", obstacleTip->transform(), {0.0f, 25.0f}, {860.0f, 46.0f}, 30);
    Fixed(stage, 5, "Line1", obstacleTip->transform(), {0.0f, -25.0f}, {860.0f, 46.0f}, 30);
    stage.Tips[4] = obstacleTip;
    obstacleTip->SetActive(false);
}

// The retry panel behind a wipe and the two full-screen fades.
void BuildEnding(TutorialStage& stage, Transform* canvas) {
    GameObject* retry = UiKit::Fill("ReStartPopup", canvas);
    UiKit::Image(retry, InGameKit::Dim);
    GameObject* box = UiKit::Rect("RetryBox", retry->transform(), {}, {760.0f, 420.0f});
    UiKit::Image(box, InGameKit::Box);
    Fixed(stage, 17, "TutorialRetry", box->transform(), {0.0f, 80.0f}, {700.0f, 200.0f}, 36);
    engine::Button* yes = UiKit::Button("ReStartBtn", box->transform(), {0.0f, -130.0f}, {320.0f, 90.0f}, "", 38);
    stage.tutorialTexts[18] = yes->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    const engine::Ref<TutorialStage> owner(&stage);
    yes->onClick.AddListener([owner] {
        if (owner) owner->ReStartTutorial();
    });
    stage.reStartPopup = retry;
    retry->SetActive(false);

    GameObject* light = UiKit::Rect("FadeLight", canvas, {}, {60.0f, 60.0f});
    UiKit::Image(light, {1.0f, 1.0f, 0.9f, 0.9f}, "Sprites/Tutorial/Tutorial_Light")->raycastTarget = false;
    stage.fadeLightImage = light->rectTransform();
    light->SetActive(false);
    GameObject* fade = UiKit::Fill("FadeImage", canvas);
    stage.fadeImage = UiKit::Image(fade, {0.0f, 0.0f, 0.0f, 0.0f});
    fade->SetActive(false);
}

// The obstacle of the obstacle run: it scrolls down with the field.
void BuildObstacle(TutorialStage& stage) {
    GameObject* obstacle = GameObject::Create("TutorialObstacle");
    auto* renderer = obstacle->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = InGameKit::Sprite("Sprites/Enemy/Trap_0");
    renderer->sortingOrder = 3;
    obstacle->AddComponent<MapScrollMove>();
    stage.traps[3] = obstacle;
    obstacle->SetActive(false);
}

// The hold timer. It is made before the tutorial stage, so that each frame it counts (and hides
// itself once it runs out) before the stage looks at it: a drag that goes on would show it again.
CountDownText* BuildHoldTimer(Transform* canvas) {
    GameObject* hold = UiKit::Rect("CountDown", canvas, {0.0f, 360.0f}, {140.0f, 140.0f});
    UiKit::Image(hold, InGameKit::Gauge, "Sprites/Tutorial/Tutorial_Hold")->raycastTarget = false;
    auto* timer = hold->AddComponent<CountDownText>();
    hold->SetActive(false);
    return timer;
}

// An object of the battle scene by its name, shown or not.
GameObject* Named(const std::string& name) {
    for (Transform* object : engine::FindObjectsOfType<Transform>(true))
        if (object->gameObject()->name == name) return object->gameObject();
    return nullptr;
}

} // namespace

void BuildTutorialScene(engine::Scene& scene) {
    BuildInGameScene(scene);
    GameObject* canvas = UiKit::Canvas("TutorialCanvas", TutorialOrder);
    CountDownText* hold = BuildHoldTimer(canvas->transform());
    auto* stage = GameObject::Create("TutorialStage")->AddComponent<TutorialStage>();
    stage->canvas = canvas->rectTransform();
    stage->countDown = hold;
    BuildDrills(*stage, canvas->transform());
    BuildPanels(*stage, canvas->transform());
    BuildDialogue(*stage, canvas->transform());
    BuildEnding(*stage, canvas->transform());
    BuildObstacle(*stage);
    if (GameObject* gauge = Named("DashBar")) stage->dashGauge = gauge->transform()->parent()->gameObject();
    stage->dashBtn = Named("DashBtnRight");
}
