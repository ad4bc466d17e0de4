#pragma once

// A player of the tutorial scene's drills by scripted touches: held drags, the dialogues pressed
// through with "EventBtn", and the whole scripted first battle from its first drill to the lobby.
// The world is stepped through the function it is given, so it serves the headless battle runner and
// the end-to-end run against the local game server alike.

#include "battle/input/InputManager.h"
#include "battle/input/InputTouch.h"
#include "battle/unit/UnitManager.h"
#include "common/MyTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "support/UiDriver.h"
#include "tutorial/TutorialStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tutorial::test {

class TutorialPlayer {
public:
    using Chapter = TutorialStage::TutorialChapterName;

    explicit TutorialPlayer(std::function<void(int)> step) : step(std::move(step)) {}

    // Steps until `done` holds; false after `seconds` of frames.
    template <class Done> bool Until(Done done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !done(); ++frame)
            step(1);
        return done();
    }
    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
    template <class T> static bool Shown(const engine::Ref<T>& component) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return Shown(component.get());
        else
            return component && Shown(component->gameObject());
    }
    static engine::Vector2 Centre(const engine::RectTransform& area) {
        return engine::test::UiDriver::ScreenPoint(*area.gameObject());
    }

    // Presses the dialogue's "next" button until the dialogue is over; false when none starts or it
    // does not end.
    bool PressThroughDialogue(const TutorialStage& stage) {
        if (!Until([&stage] { return Shown(stage.eventBtn); }, 10.0f)) return false;
        for (int press = 0; press < 40 && Shown(stage.eventBtn); ++press) {
            finger.Click("EventBtn");
            step(10);
        }
        return !Shown(stage.eventBtn);
    }

    // Fingers held down at `at` (the second, when there is one, at `second`) for `seconds`, moving a
    // little every frame, then lifted; lifted at once when `done` holds.
    void HoldDrag(engine::Vector2 at, float seconds, const engine::Vector2* second = nullptr,
                  const std::function<bool()>& done = {}) {
        finger.TouchDown(0, at);
        if (second) finger.TouchDown(1, *second);
        step(1);
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !(done && done()); ++frame) {
            const engine::Vector2 wiggle{frame % 2 == 0 ? 24.0f : -24.0f, 0.0f};
            finger.TouchMove(0, at + wiggle);
            if (second) finger.TouchMove(1, *second + wiggle);
            step(1);
        }
        finger.TouchUp(0);
        if (second) finger.TouchUp(1);
        step(1);
    }

    // Points of the lower and the upper band of the split canvas, away from the dash boundary.
    static engine::Vector2 LowerBand(const TutorialDrill& drill) {
        const float boundary = drill.inputManager->GetInputTouch()->BoosterLimitYpos();
        return {540.0f, std::min(boundary - 100.0f, Centre(*drill.triggerObjects[0]).y)};
    }
    static engine::Vector2 UpperBand(const TutorialDrill& drill) {
        const float boundary = drill.inputManager->GetInputTouch()->BoosterLimitYpos();
        return {540.0f, std::max(boundary + 100.0f, Centre(*drill.triggerObjects[1]).y)};
    }

    // The drills of a drill component once it has put up the step's instruction: the drag drill,
    // the two-hand choice and the move and dash drills, each held a little over a second.
    // `ready(step)` waits until that step of the control chapter takes a drag.
    template <class Ready> void PlayControlDrills(const TutorialDrill& drill, Ready ready) {
        ASSERT_TRUE(Until([&drill] { return Shown(drill.tutorialControllerChoiceObject); }, 10.0f));
        finger.Click("ChoiceBtn");
        step(1);
        ASSERT_TRUE(ready(TutorialDrill::MoveStep)) << "the move drill starts";
        HoldDrag(LowerBand(drill), 1.2f);
        ASSERT_TRUE(ready(TutorialDrill::DashStep)) << "the move drill ends";
        HoldDrag(UpperBand(drill), 1.2f);
    }

    // The scripted first battle from its start to the lobby, rescues and the boss fight under auto
    // play (switched on with "AutoModeToggle" when `toggleAuto`), a wipe retried.
    void PlayThrough(TutorialStage& stage, bool toggleAuto) {
        ASSERT_TRUE(Until([&stage] { return Shown(stage.tutorialPopup); }, 10.0f));
        HoldDrag(Centre(*stage.triggerObjects[0]), 1.3f);
        ASSERT_TRUE(Until([&stage] { return stage.tutorialIndex == Chapter::RescuePlayer; }, 3.0f));
        ASSERT_TRUE(PressThroughDialogue(stage)) << "the rescue chapter's dialogue";
        if (toggleAuto) {
            finger.Click("AutoModeToggle");
            step(1);
        }
        ASSERT_TRUE(Until([&stage] { return stage.tutorialIndex == Chapter::ChoiceInputTypeAndDash; }, 120.0f))
            << "the squad rescues caged units; squad " << UnitManager::Instance().players.size();
        ASSERT_TRUE(PressThroughDialogue(stage)) << "the control chapter's dialogue";
        PlayControlDrills(stage, [this, &stage](int drill) {
            return Until([&stage, drill] { return stage.isTutoPlaying == drill && stage.waitDelay > 2.1f; }, 10.0f);
        });
        ASSERT_TRUE(Until([&stage] { return stage.tutorialIndex == Chapter::KillBoss; }, 40.0f)) << "the obstacle run";
        ASSERT_TRUE(PressThroughDialogue(stage)) << "the boss chapter's dialogue";
        const bool beaten = Until(
            [this, &stage] {
                if (Shown(stage.reStartPopup)) finger.Click("ReStartBtn");
                if (Shown(stage.eventBtn)) finger.Click("EventBtn");
                return stage.tutorialIndex == Chapter::Clear;
            },
            400.0f);
        ASSERT_TRUE(beaten) << "the squad beats the boss";
        ASSERT_TRUE(PressThroughDialogue(stage)) << "the closing dialogue";
    }

    std::function<void(int)> step;
    engine::test::UiDriver finger{[this](int frames) { step(frames); }};
};

} // namespace tutorial::test
