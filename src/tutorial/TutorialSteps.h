#pragma once

#include "tutorial/TutorialStepFrame.h"

#include <span>

// The steps of the guided tutorials 6 to 21 of the lobby, steps 18 to 33 (tutorial n runs step
// n + 12): the five dungeons, the unit and equipment synthesis, the equipment, the hero level-up, the
// unit level-up, the hero tier-up, the offline rewards, the daily quest and achievement claims, the
// mailbox and the battle pass, as rows of (step, sub-step) -> what the step waits for and what it
// then does. The rows of sub-step 0 are the starts: the frame tests them only while no tutorial is
// under way and the tutorial's gate holds, and their wait is the tutorial's own search, which also
// remembers what the later sub-steps need. The rows of sub-step AfterDialogue run once when the
// step's dialogue closes. The rows act only through the frame they are given.
class TutorialSteps {
public:
    static constexpr int FirstTutorial = 6;
    static constexpr int LastTutorial = 21;
    static constexpr int StepOffset = 12;
    // The sub-step of a row that runs when the step's dialogue closes.
    static constexpr int AfterDialogue = -1;

    struct Row {
        int step;
        // AfterDialogue for the row that runs when the dialogue closes.
        int subStep;
        // What the row waits for; none for a row that acts at once.
        bool (*waits)(TutorialStepFrame& frame);
        void (*then)(TutorialStepFrame& frame);
    };

    static std::span<const Row> Rows();

    static bool Handles(int tutorial) { return tutorial >= FirstTutorial && tutorial <= LastTutorial; }
    static int StepOf(int tutorial) { return tutorial + StepOffset; }

    // One pass of the frame's step and sub-step: of its rows the first whose wait holds acts; a pass
    // in which none holds changes nothing.
    static void Progress(TutorialStepFrame& frame);
    // What the frame's step does when its dialogue closes.
    static void AfterDialogueOf(TutorialStepFrame& frame);
};
