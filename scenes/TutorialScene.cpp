#include "scenes/TutorialScene.h"

#include "battle/field/MapScrollMove.h"
#include "battle/hud/InGameUI.h"
#include "common/TouchType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/DialoguePanel.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/InGame/InGameScene.h"
#include "scenes/TutorialDrillKit.h"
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
constexpr engine::Color Clear{1.0f, 1.0f, 1.0f, 0.0f};

engine::Text* Fixed(TutorialStage& stage, int index, const std::string& name, Transform* parent, Vector2 position,
                    Vector2 size, int fontSize) {
    engine::Text* text = TutorialDrillKit::Text(name, parent, position, size, fontSize);
    stage.tutorialTexts[static_cast<std::size_t>(index)] = text;
    return text;
}

// The full-screen "next" button of the dialogue, which carries the dialogue panel, so that both
// show only while a dialogue runs; and the instruction panel at the top.
void BuildDialogue(TutorialStage& stage, Transform* canvas) {
    engine::Button* next = UiKit::Button("EventBtn", canvas, {}, UiKit::Reference, "", 10);
    GameObject* button = next->gameObject();
    next->targetGraphic->color = Clear;
    button->transform()->Find("Text")->gameObject()->SetActive(false);
    BuildDialoguePanel(button->transform(), stage.gameEvent, false);
    stage.gameEvent.nextTime = 3.0f;
    stage.eventBtn = next;
    button->SetActive(false);

    TutorialDrillKit::InstructionPanel(stage, canvas);
}

// The layer of the drills: the two drag areas, the highlights of the bands and the three hint
// animators, all placed by the chapter at run time.
void BuildDrills(TutorialStage& stage, Transform* canvas) {
    GameObject* layer = UiKit::Fill("TutorialEventTrigger", canvas);
    stage.tutorialEventTrigger = layer;
    TutorialDrillKit::DrillLayer(stage, layer->transform());
    layer->SetActive(false);
}

// The control choice with its two schemes, the chapter banner and the tips.
void BuildPanels(TutorialStage& stage, Transform* canvas) {
    const TutorialDrillKit::ChoiceTexts choice = TutorialDrillKit::ControllerChoice(stage, canvas);
    for (std::size_t i = 0; i < choice.size(); ++i)
        stage.tutorialTexts[TutorialStage::ChoiceTextsAt + i] = choice[i];
    // The scheme names 6 ("one hand") and 7 ("two hands") as captions under their cards.
    Transform* panel = stage.tutorialControllerChoiceObject->transform();
    constexpr struct {
        int index;
        TouchType scheme;
    } Captions[]{{6, TouchType::DirectOne}, {7, TouchType::DirectTwo}};
    for (const auto& caption : Captions) {
        const std::string card = "Scheme" + std::to_string(static_cast<int>(caption.scheme));
        const float x = panel->Find(card)->gameObject()->rectTransform()->anchoredPosition().x;
        Fixed(stage, caption.index, card + "Caption", panel, {x, -305.0f}, {400.0f, 56.0f}, 30);
    }
    TutorialDrillKit::Banner(stage, canvas);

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
    CountDownText* hold = TutorialDrillKit::HoldTimer(canvas->transform());
    auto* stage = GameObject::Create("TutorialStage")->AddComponent<TutorialStage>();
    stage->canvas = canvas->rectTransform();
    stage->countDown = hold;
    BuildDrills(*stage, canvas->transform());
    BuildPanels(*stage, canvas->transform());
    BuildDialogue(*stage, canvas->transform());
    BuildEnding(*stage, canvas->transform());
    BuildObstacle(*stage);
    stage->dashGauge = Named("DashBar");
    stage->dashBtn = Named("DashBtnRight");
}
