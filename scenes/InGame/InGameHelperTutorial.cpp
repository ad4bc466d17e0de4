// The control drill of the first campaign stage, with the drill elements of the tutorial scene: its
// panels above the heads-up display and below the battle's popups (so the pause menu, the card choice
// and the start tip cover them), and its bands (drag areas, highlights, hints) below the heads-up
// display, so that a drag area never takes a tap meant for a button of the battle.
#include "battle/hud/InGameUI.h"
#include "battle/input/InputManager.h"
#include "battle/input/InputTouch.h"
#include "engine/ui/Image.h"
#include "scenes/InGame/InGameParts.h"
#include "scenes/TutorialDrillKit.h"
#include "scenes/UiKit.h"
#include "tutorial/CountDownText.h"
#include "tutorial/HelperTutorial.h"

namespace {

constexpr int HelperOrder = 12;
constexpr int BandsOrder = 8;

} // namespace

void BuildInGameHelperTutorial(InGameParts& parts) {
    engine::GameObject* canvas = UiKit::Canvas("HelperTutorial", HelperOrder);
    engine::Transform* root = canvas->transform();
    CountDownText* hold = TutorialDrillKit::HoldTimer(root);
    auto* drill = canvas->AddComponent<HelperTutorial>();
    drill->canvas = canvas->rectTransform();
    drill->countDown = hold;
    drill->inputManager = parts.inputManager;
    // The bands' elements all start hidden and are hidden again when the drill ends.
    TutorialDrillKit::DrillLayer(*drill, UiKit::Canvas("HelperTutorialBands", BandsOrder)->transform());
    const TutorialDrillKit::ChoiceTexts choice = TutorialDrillKit::ControllerChoice(*drill, root);
    for (std::size_t i = 0; i < choice.size(); ++i)
        drill->tutorialTexts[i] = choice[i];
    TutorialDrillKit::InstructionPanel(*drill, root);
    TutorialDrillKit::Banner(*drill, root);
    if (parts.hud) {
        if (engine::Image* dashBar = parts.hud->BoosterBar()) drill->dashGauge = dashBar->transform()->parent()->gameObject();
    }
    if (InputTouch* touch = parts.inputManager ? parts.inputManager->GetInputTouch() : nullptr)
        if (touch->dashBtn.size() > 1) drill->dashBtn = touch->dashBtn[1]->gameObject();
}
