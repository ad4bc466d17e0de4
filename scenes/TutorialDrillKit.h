#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialDrill.h"

#include <array>

class CountDownText;

// The elements of the control drills, which the tutorial scene and the battle scene's control drill
// lay out alike, each wired into its drill component by role.
class TutorialDrillKit {
public:
    TutorialDrillKit() = delete;

    using ChoiceTexts = std::array<engine::Text*, TutorialDrill::ChoiceWords.size()>;

    // The hold timer. Make it before the drill component, so that each frame it counts (and hides
    // itself once it runs out) before the drill looks at it: a drag that goes on would show it again.
    static CountDownText* HoldTimer(engine::Transform* canvas);
    // The instruction panel at the top with its text and its "OpenPopup" and "ClosePopup" clips.
    static void InstructionPanel(TutorialDrill& drill, engine::Transform* canvas);
    // The highlights of the bands, the two drag areas and the three hint animators under `layer`;
    // the drill places the bands at run time.
    static void DrillLayer(TutorialDrill& drill, engine::Transform* layer);
    // The control scheme choice with its two buttons; its texts in the order of ChoiceWords.
    static ChoiceTexts ControllerChoice(TutorialDrill& drill, engine::Transform* canvas);
    // The chapter-complete banner, which hides itself after a moment.
    static void Banner(TutorialDrill& drill, engine::Transform* canvas);
    // A text in a rectangle of its own, its words set by the drill.
    static engine::Text* Text(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                              engine::Vector2 size, int fontSize);
};
