// Pictures of the tutorial scene's screens in the six languages: the scheme choice, the two-hand dash
// drill with its highlights, and the retry panel after a wipe. Every shown text fits its box and
// every drawing of the tutorial's canvas lies on the screen. The Korean and English pictures go to
// build/debug/screenshots/tutorial.
#include "battle/BattleRunner.h"

#include "battle/squad/PlayerManager.h"
#include "engine/backend/Screenshot.h"
#include "engine/ui/RectTransformUtility.h"
#include "scenes/TutorialScene.h"
#include "tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tutorial_TutorialScenePictureTest {

namespace {

using battle::test::BattleRunner;
using battle::test::BattleSetup;
using tutorial::test::TutorialPlayer;
using Chapter = TutorialStage::TutorialChapterName;

// Checks what hangs under the canvas in two passes: texts against their own boxes, then drawings
// against the screen. The checks are EXPECTs, so one call reports every misfit of a screen, each
// with the screen, the object and, for a misfit in size, the text.
void ExpectLaidOut(const engine::GameObject& canvas, const std::string& what) {
    for (const engine::Text* text : canvas.GetComponentsInChildren<engine::Text>()) {
        if (text->text.empty()) continue;
        EXPECT_EQ(text->text.find("Not Key"), std::string::npos) << what << ": " << text->gameObject()->name;
        const engine::Rect box = text->rectTransform()->rect();
        // The text is broken for the box's width and each line is then measured against it. The
        // height needs its own check below, since a text can wrap within the width and still run
        // out at the bottom.
        for (const engine::TextLine& line : text->Lines(box.width))
            EXPECT_LE(line.width, box.width) << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
        EXPECT_LE(text->preferredHeight(), box.height)
            << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
    }
    for (const engine::Graphic* graphic : canvas.GetComponentsInChildren<engine::Graphic>()) {
        // Two opposite corners are enough: corner 0 gives the low end on both axes and corner 2
        // the high end.
        engine::Vector3 corners[4];
        graphic->rectTransform()->GetWorldCorners(corners);
        const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
        const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
        // The screen is 1080 by 1920 with half a pixel of tolerance for rounding: a right edge at
        // 1080.3 passes, one at 1081 fails.
        EXPECT_TRUE(low.x >= -0.5f && low.y >= -0.5f && high.x <= 1080.5f && high.y <= 1920.5f)
            << what << ": " << graphic->gameObject()->name << " from " << low.x << "," << low.y << " to " << high.x
            << "," << high.y;
    }
}

// Each language gets a runner and a scene of its own and is led through three moments in order:
// the choice, the dash drill, the retry panel. A failed ASSERT leaves the whole test, so the
// languages after it are not tried; the trace names the one that failed.
TEST(TutorialScenePictureTest, TheChoiceTheDashDrillAndTheRetryPanelFitInEveryLanguage) {
    const std::filesystem::path folder = std::filesystem::path(GAME_BUILD_DIR) / "screenshots" / "tutorial";
    std::filesystem::create_directories(folder);
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        const std::string name(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        SCOPED_TRACE(name);
        BattleRunner runner{11};
        // The language is set before `Begin`, so the scene is already built in it.
        GlobalData::Instance().ChangeLangue(static_cast<GlobalData::LanguegeType>(language));
        runner.Begin(BattleSetup{StageType::Tutorial, 0, 11, {}, 900.0f, TutorialSceneName});
        GameStatic::isAutoMode = false;
        TutorialPlayer player{[&runner](int frames) { runner.Step(frames); }};
        TutorialStage* stage = engine::FindObjectOfType<TutorialStage>();
        const engine::GameObject& canvas = *engine::GameObject::Find("TutorialCanvas");
        const bool saved = name == "kr" || name == "en";
        // Lets 20 frames pass, then checks the layout. The check runs in each language; just the
        // picture is limited to the two saved ones.
        const auto shot = [&](const char* moment) {
            runner.Step(20);
            ExpectLaidOut(canvas, name + " " + moment);
            if (saved) {
                EXPECT_TRUE(
                    engine::Screenshot((folder / ("Tutorial_" + std::string(moment) + "_" + name + ".png")).string()));
            }
        };

        // Jumps straight to the control chapter instead of playing the battle up to it. From here
        // the stage puts up the choice by itself, which the wait below relies on.
        stage->tutorialIndex = Chapter::ChoiceInputTypeAndDash;
        stage->isTutoPlaying = TutorialDrill::ChoiceStep;
        ASSERT_TRUE(
            player.Until([stage] { return TutorialPlayer::Shown(stage->tutorialControllerChoiceObject); }, 4.0f));
        shot("Choice");
        // The scheme names of slots 6 and 7 show under their cards.
        for (const auto& [slot, key] : {std::pair{6, "Controller0"}, std::pair{7, "Controller1"}}) {
            const engine::Text* label = stage->tutorialTexts[static_cast<std::size_t>(slot)].get();
            // Fatal, because the label is dereferenced on the next line.
            ASSERT_NE(label, nullptr) << slot;
            EXPECT_TRUE(label->gameObject()->activeInHierarchy()) << slot;
            EXPECT_EQ(label->text, GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, key)) << slot;
        }

        player.finger.Click("ChoiceBtn");
        // The step number alone is not enough: a drag counts once `waitDelay` has passed 2.1, the
        // same condition that `PlayThrough` waits for.
        ASSERT_TRUE(player.Until(
            [stage] { return stage->isTutoPlaying == TutorialDrill::MoveStep && stage->waitDelay > 2.1f; }, 5.0f));
        // 1.2 seconds are 72 frames of wiggling, with one frame after the press and one after the
        // lift.
        player.HoldDrag(TutorialPlayer::LowerBand(*stage), 1.2f);
        // No drag follows, so the step number is enough here and `waitDelay` is not awaited.
        ASSERT_TRUE(player.Until([stage] { return stage->isTutoPlaying == TutorialDrill::DashStep; }, 4.0f));
        shot("Dash");

        // Cleared before the deaths below, as is each unit's own `resurrection`, so that the wipe
        // is final and brings up the retry panel.
        engine::FindObjectOfType<PlayerManager>()->isResurrectionInvincibility = false;
        // The loop runs over a copy, so a death that takes a unit out of `players` cannot
        // invalidate the iteration.
        for (const engine::Ref<Player>& unit : std::vector(UnitManager::Instance().players)) {
            unit->resurrection = false;
            unit->SetDie(false);
        }
        ASSERT_TRUE(player.Until([stage] { return TutorialPlayer::Shown(stage->reStartPopup); }, 1.0f));
        shot("Retry");
    }
}

} // namespace

} // namespace tutorial_TutorialScenePictureTest
