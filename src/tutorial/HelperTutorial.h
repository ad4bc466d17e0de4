#pragma once

#include "common/StageType.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialDrill.h"

#include <array>

class TipPopup;

// The control drill of the first campaign stage: while the battle goes on, the one-second drag
// drill, then the choice of the control scheme with its move and dash drills, and then the stage's
// start tip. It never pauses the game clock, switches a spawner or touches the dash gauge before
// the dash drill, and waits while anything else holds the clock. In any other battle it hides
// itself at its start.
class HelperTutorial : public TutorialDrill {
public:
    static constexpr int TextCount = static_cast<int>(ChoiceWords.size());

    engine::Ref<TipPopup> tipPopup;
    bool isClearInputTutorial = false;
    // The texts of the choice panel.
    std::array<engine::Ref<engine::Text>, TextCount> tutorialTexts;

    // The drill runs only in a campaign battle of the first stage.
    static bool RunsIn(StageType stageType, int choiceStage);

    void Start() override;
    void Update() override;

protected:
    void DragDrillDone() override;
    void DashDrillDone() override;
};
