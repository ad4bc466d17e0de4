/*
 * Builds what the stage manager shows when a battle turns or ends: the limit timer, the boss
 * warning, the add-life offer, the result title and the fade. The first two go on the heads-up
 * display, the others on a canvas of their own. Every one starts inactive, and the stage manager
 * receives pointers to switch them on and fill them. The stage manager and the heads-up display
 * must therefore exist before this runs.
 */
#include "battle/flow/StageManager.h"
#include "battle/hud/InGameUI.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/InGame/InGameParts.h"
#include "scenes/UiKit.h"
#include "ui/HideText.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Transform;

constexpr int EndingOrder = 30;
constexpr float BossAlertSeconds = 3.0f;

// Works only for a button with a child named "Text" that carries a Text component; neither step is
// checked.
engine::Text* ButtonLabel(engine::Button* button) {
    return button->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
}

// The weekly timer under the top bar and the boss warning across the field, on the heads-up display.
void BuildHudSignals(StageManager& stage, Transform* hud) {
    GameObject* timer = UiKit::Rect("LimitTime", hud, {0.0f, -262.0f}, {280.0f, 76.0f}, {0.5f, 1.0f});
    // Taken out of raycasts, so that touches on the timer reach what lies beneath it. The
    // warning's background is treated the same way.
    UiKit::Image(timer, InGameKit::Panel)->raycastTarget = false;
    stage.limitTimeText = UiKit::Label(UiKit::Fill("LimitTimeText", timer->transform()), "120", 52);
    timer->SetActive(false);
    stage.limitTimeObj = timer;

    GameObject* alert = UiKit::Rect("BossAlert", hud, {0.0f, 360.0f}, {960.0f, 170.0f});
    UiKit::Image(alert, {0.55f, 0.05f, 0.05f, 0.85f})->raycastTarget = false;
    UiKit::Label(UiKit::Fill("BossAlertText", alert->transform()), "WARNING", 90, engine::TextAnchor::MiddleCenter,
                 InGameKit::Gold);
    alert->AddComponent<HideText>()->delayTime = BossAlertSeconds;
    alert->SetActive(false);
    stage.bossAlert = alert;
}

// The add-life offer: the title and description, the countdown ring with its digit, revive one
// (free, or with an ad) and revive five, and the give-up button.
void BuildAddLife(StageManager& stage, Transform* canvas) {
    GameObject* panel = UiKit::Fill("AddLife", canvas);
    UiKit::Image(panel, InGameKit::Dim);
    GameObject* box = UiKit::Rect("AddLifeBox", panel->transform(), {0.0f, 0.0f}, {940.0f, 1040.0f});
    UiKit::Image(box, InGameKit::Box);
    Transform* inside = box->transform();
    // Creates a text and stores it in the slot `index`. Slots 2 and 4 are not made this way: they
    // take the labels of the two revive buttons, so that slots 0 to 6 are filled in the end.
    const auto text = [&](std::size_t index, const char* name, engine::Vector2 position, engine::Vector2 size,
                          int fontSize) {
        stage.addLifeTexts[index] = InGameKit::Text(name, inside, position, size, "", fontSize);
    };
    text(0, "Title", {0.0f, 428.0f}, {700.0f, 104.0f}, 70);
    text(1, "Description", {0.0f, 330.0f}, {820.0f, 90.0f}, 40);
    stage.lifeCountGauge = InGameKit::Bar("Countdown", inside, {0.0f, 100.0f}, {300.0f, 300.0f}, InGameKit::Gauge,
                                          engine::FillMethod::Radial360);
    // The ring starts empty. The digit below has the same centre and is created later, so it
    // stands inside the ring.
    stage.lifeCountGauge->SetFillAmount(0.0f);
    stage.addLifeTimeText = InGameKit::Text("CountdownDigit", inside, {0.0f, 100.0f}, {240.0f, 200.0f}, "5", 140);

    engine::Button* one = UiKit::Button("OneResurrectionBtn", inside, {-220.0f, -200.0f}, {400.0f, 150.0f}, "", 44);
    engine::Button* five = UiKit::Button("FiveResurrectionBtn", inside, {220.0f, -200.0f}, {400.0f, 150.0f}, "", 44);
    five->targetGraphic->color = {0.85f, 0.55f, 0.15f, 1.0f};
    engine::Button* giveUp = UiKit::Button("AddLifeCloseBtn", inside, {400.0f, 450.0f}, {100.0f, 100.0f}, "X", 56);
    giveUp->targetGraphic->color = {0.45f, 0.45f, 0.5f, 1.0f};
    // The position in this list is the button's number: revive one is 0, revive five 1 and give up
    // 2.
    stage.addLifeBtns = {one, five, giveUp};
    stage.addLifeTexts[2] = ButtonLabel(one);
    stage.addLifeTexts[4] = ButtonLabel(five);
    text(3, "AdText", {-220.0f, -320.0f}, {420.0f, 70.0f}, 30);
    // The tags sit just above their buttons: a tag ends at y -120 and the button starts at -125.
    // The ad text starts at -285, under the button's lower edge at -275.
    text(5, "FiveTag", {220.0f, -90.0f}, {400.0f, 60.0f}, 34);
    text(6, "FreeTag", {-220.0f, -90.0f}, {400.0f, 60.0f}, 34);
    // The colours can be set only now, after the calls above have put texts into slots 5 and 6.
    stage.addLifeTexts[5]->color = InGameKit::Gold;
    stage.addLifeTexts[6]->color = InGameKit::Gold;
    panel->SetActive(false);
    stage.addLife = panel;
}

// The result title, and the full-screen fade above everything of the battle.
void BuildResult(StageManager& stage, Transform* canvas) {
    GameObject* title = UiKit::Rect("ResultTitle", canvas, {0.0f, 300.0f}, {820.0f, 320.0f});
    // The sprites count from 0 and the animator states below from 1, so sprite 0 has the same
    // place in its list as "ResultTitle1".
    stage.resultSprites = {InGameKit::Sprite("Sprites/UI/ResultTitle_0"),
                           InGameKit::Sprite("Sprites/UI/ResultTitle_1")};
    stage.resultImage = UiKit::Image(title, engine::Color::white, "Sprites/UI/ResultTitle_0");
    auto* animator = title->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(
        InGameKit::Controller("ResultTitle", {"ResultTitle1", "ResultTitle2"}, 0.4f));
    stage.resultAni = animator;
    title->SetActive(false);

    GameObject* fade = UiKit::Fill("Fade", canvas);
    // Starts fully transparent, so activating it changes nothing on screen until its alpha is
    // raised.
    stage.fadeImage = UiKit::Image(fade, {0.0f, 0.0f, 0.0f, 0.0f});
    fade->SetActive(false);
}

} // namespace

void BuildInGameEnding(InGameParts& parts) {
    GameObject* canvas = UiKit::Canvas("EndingCanvas", EndingOrder);
    parts.endingCanvas = canvas->transform();
    StageManager& stage = *parts.stageManager;
    stage.inGameUI = parts.hud;
    BuildHudSignals(stage, parts.hudCanvas);
    // The offer is built before the result, which makes the title and then the fade later siblings
    // that lie over it.
    BuildAddLife(stage, canvas->transform());
    BuildResult(stage, canvas->transform());
}
