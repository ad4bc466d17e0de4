#include "tutorial/HelperTutorial.h"

#include "battle/core/SceneLink.h"
#include "battle/input/InputManager.h"
#include "battle/result/TipPopup.h"
#include "common/GameStatic.h"
#include "common/MyTime.h"
#include "common/UserData.h"

bool HelperTutorial::RunsIn(StageType stageType, int choiceStage) {
    // The battle scene serves every stage kind, and choiceStage stays 0 for a season, weekly,
    // endless or story battle fought while the first campaign stage is the chosen one.
    return stageType == StageType::CampaignStage && choiceStage == 0;
}

void HelperTutorial::Start() {
    if (!inputManager) inputManager = SceneLink<InputManager>::Find();
    if (!tipPopup) tipPopup = SceneLink<TipPopup>::Find();
    SetWords(tutorialTexts, ChoiceWords);
    if (!RunsIn(GameStatic::stageType, UserData::Instance().choiceStage)) gameObject()->SetActive(false);
}

void HelperTutorial::Update() {
    // A popup that holds the clock (the pause menu, the card choice) holds the drill as well.
    if (isClearInputTutorial || MyTime::TimeScale() != 1.0f) return;
    if (tutorialIndex == TutorialChapterName::TouchMove) {
        DragDrill();
        return;
    }
    // The choice follows the drag drill at once.
    if (isTutoPlaying == 0) isTutoPlaying = ChoiceStep;
    ControlDrill();
}

void HelperTutorial::DragDrillDone() {
    isTutoPlaying = 0;
    Show(complete, true);
    tutorialIndex = TutorialChapterName::ChoiceInputTypeAndDash;
}

void HelperTutorial::DashDrillDone() {
    isClearInputTutorial = true;
    isTutoPlaying = DrillsDoneStep;
    if (tipPopup) tipPopup->SetStartTip();
    gameObject()->SetActive(false);
}
