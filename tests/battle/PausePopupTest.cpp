/*
 * Plays the pause popup inside a begun stage, mostly through simulated finger clicks, and checks
 * that popup, input manager, save and game clock agree. The saved touch scheme is written before
 * the stage begins, since the stage start picks its toggle from it. The popup keeps its own copy
 * of the scheme as a number beside the input manager's enum, so the tests compare both. Opening
 * takes one hold on the clock and on touch input, and closing has to give back exactly that.
 */
#include "StageFlowTest.h"

#include "battle/hud/PausePopup.h"
#include "battle/input/InputController.h"
#include "battle/input/InputManager.h"
#include "battle/input/InputTouch.h"
#include "common/BaseSave.h"
#include "common/MyTime.h"
#include "engine/render/CameraColorFilter.h"
#include "ui/SoundSystem.h"

#include <cstdint>

namespace battle_PausePopupTest {

namespace {

using battle::test::StageFlowTest;
using engine::GameObject;

// The two pointers belong to the stage begun last. Tests that begin a stage for each case get new
// ones each time and must not keep older ones.
class PausePopupTest : public StageFlowTest {
protected:
    void BeginWithScheme(std::int32_t saved) {
        BaseSave::SaveBinary(InputManager::TouchTypeSave, saved);
        Begin(StageType::CampaignStage);
        pause = engine::FindObjectOfType<PausePopup>();
        input = engine::FindObjectOfType<InputManager>();
        ASSERT_NE(pause, nullptr);
    }
    // Gives null for an unknown name, and Ticked uses the result unchecked, so callers pass names
    // that exist in the popup.
    engine::Toggle* Toggle(const std::string& name) const {
        for (const engine::Ref<engine::Toggle>& toggle : pause->toggles)
            if (toggle && toggle->gameObject()->name == name) return toggle.get();
        return nullptr;
    }
    // Reads the picture's own object rather than isOn, so a toggle whose value and tick disagree
    // is noticed.
    bool Ticked(const std::string& name) const {
        return Toggle(name)->transform()->Find("Background/Checkmark/checkpic")->gameObject()->activeSelf();
    }
    // Needs a begun stage. It goes through the real button, so the button's wiring is covered too.
    void Open() {
        finger.Click("OptionBtn");
        world.Step();
        ASSERT_TRUE(pause->popupActive());
    }

    PausePopup* pause = nullptr;
    InputManager* input = nullptr;
};

TEST_F(PausePopupTest, TheSavedSchemesToggleIsOnAtTheStartWithoutSwitchingTheScheme) {
    struct Case {
        std::int32_t saved;
        const char* toggle;
    };
    // Saved 0 is the keyboard and belongs to toggle 5; 1, 3 and 4 belong to the toggle of the same
    // number; 9 is no scheme and falls back to toggle 1.
    for (const Case& c : {Case{0, "Control5Toggle"}, Case{1, "Control1Toggle"}, Case{3, "Control3Toggle"},
                          Case{4, "Control4Toggle"}, Case{9, "Control1Toggle"}}) {
        SCOPED_TRACE(c.saved);
        BeginWithScheme(c.saved);
        for (int number = 1; number <= 5; ++number) {
            const std::string name = "Control" + std::to_string(number) + "Toggle";
            EXPECT_EQ(Toggle(name)->isOn(), name == c.toggle) << name;
            EXPECT_EQ(Ticked(name), name == c.toggle) << name;
        }
        EXPECT_TRUE(Toggle("SoundToggle")->isOn()) << "the sound toggle is not a scheme";
        EXPECT_EQ(input->inputController->gameObject()->activeSelf(), c.saved == 0)
            << "the battle loads with the keyboard's controller active for a saved PC, and only then";
        // Setting a toggle at the start must not store another scheme: 4 is read back as 4, while
        // the unknown 9 is replaced by 1.
        EXPECT_EQ(BaseSave::LoadBinary<std::int32_t>(InputManager::TouchTypeSave),
                  InputManager::IsTouchType(c.saved) ? c.saved : 1);
    }
}

TEST_F(PausePopupTest, ThePopupHoldsTheGameClockAndTheTouchInputWhileOpen) {
    BeginWithScheme(1);
    Open();
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 0.0f);
    EXPECT_FALSE(input->isInput);
    // Opening an open popup must not add a second hold, because the single resume below has to
    // bring the clock back to 1.
    pause->SetOpenPopUp();
    finger.Click("ResumeBtn");
    world.Step();
    EXPECT_FALSE(pause->popupActive());
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 1.0f) << "a second open took no second pause";
    EXPECT_TRUE(input->isInput);
    pause->SetClosePopUp(0);
    // Now the test itself holds the clock. The popup is closed, so closing it again must leave
    // that hold alone.
    MyTime::SetTimeZero();
    pause->SetClosePopUp(0);
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 0.0f) << "a close of a closed popup releases nobody's pause";
    MyTime::SetTimeOne();
}

TEST_F(PausePopupTest, TheArrowsCycleThroughTheThreeTouchSchemes) {
    struct Case {
        int from;
        int step;
        TouchType to;
    };
    // Both ends wrap: 1 back gives Button2 and 3 forward gives DirectOne. The value 4 lies outside
    // the cycle of three, and a step forward from it also lands on DirectOne.
    for (const Case& c :
         {Case{1, -1, TouchType::Button2}, Case{3, 1, TouchType::DirectOne}, Case{4, 1, TouchType::DirectOne},
          Case{2, -1, TouchType::DirectOne}, Case{1, 1, TouchType::DirectTwo}}) {
        BeginWithScheme(1);
        // Overwriting the popup's copy lets each case start anywhere; the input manager still has
        // scheme 1 and must follow the result.
        pause->touchType = c.from;
        pause->ChangeController(c.step);
        EXPECT_EQ(pause->touchType, static_cast<int>(c.to)) << c.from << " " << c.step;
        EXPECT_EQ(input->touchType, c.to);
    }
}

TEST_F(PausePopupTest, TheFifthControlToggleSelectsTheKeyboardAndATurnedOffToggleChangesNothing) {
    BeginWithScheme(2);
    Open();
    // Moves the control point away, so the later equality shows that the switch to the keyboard
    // really put the touch target back on it.
    input->centerLine[0] = {1.5f, -3.0f, 0.0f};
    finger.Click("Control5Toggle");
    EXPECT_EQ(pause->touchType, static_cast<int>(TouchType::PC));
    EXPECT_EQ(input->touchType, TouchType::PC);
    EXPECT_TRUE(input->inputController->gameObject()->activeSelf());
    EXPECT_FALSE(input->inputTouch->gameObject()->activeSelf());
    EXPECT_EQ(input->inputTouch->currentPosition, input->centerLine[0]) << "the target went back to the point";
    EXPECT_TRUE(Ticked("Control5Toggle"));
    EXPECT_FALSE(Ticked("Control2Toggle")) << "the group turned the old scheme off";
    // A toggle that goes off reports too, with false. Scheme 3 is named here because it is not the
    // current one, so a wrong reaction would show as a switch.
    pause->ToggleFuntion("Control3Toggle", "", false);
    EXPECT_EQ(input->touchType, TouchType::PC);
}

TEST_F(PausePopupTest, EveryLabelShowsTheWordOfThePlayersLanguage) {
    LoadShippedWords();
    BeginWithScheme(1);
    Open();
    // Gives null for a wrong path, which the assertion in the loop then reports with the label's
    // name.
    const auto label = [this](const std::string& path) {
        const engine::Transform* found = pause->transform()->Find(path);
        return found ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
    };
    struct Case {
        const char* label;
        const char* word;
    };
    const Case cases[] = {
        {"PausePanel/PauseBox/Controls/Control1Toggle/Label", "Controller0"},
        {"PausePanel/PauseBox/Controls/Control4Toggle/Label", "PadControl"},
        {"PausePanel/PauseBox/Controls/Control5Toggle/Label", "KeyboardControl"},
        {"PausePanel/PauseBox/SoundToggle/Label", "Sound"},
        {"PausePanel/PauseBox/ResumeBtn/Text", "Resume"},
        {"PausePanel/PauseBox/MainBtn/Text", "GiveUp"},
        {"PausePanel/PauseBox/COn/Text", "FilterOn"},
        {"PausePanel/PauseBox/CFade/Text", "FilterSet"},
    };
    for (const GlobalData::LanguegeType language : {GlobalData::LanguegeType::en, GlobalData::LanguegeType::kr}) {
        // The language changes while the popup is open, and one step is allowed for the labels to
        // take their new words.
        GlobalData::Instance().ChangeLangue(language);
        world.Step();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + " in " +
                         std::string(GlobalData::LanguageNames[static_cast<std::size_t>(language)]));
            const engine::Text* text = label(c.label);
            ASSERT_NE(text, nullptr);
            const std::string word = GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, c.word);
            // An absent key gives a text with "Not Key" in it. The label could show the same text
            // and still match, so the word is checked first.
            EXPECT_EQ(word.find("Not Key"), std::string::npos) << "the word table holds " << c.word;
            EXPECT_EQ(text->text, word);
        }
    }
    // The loop ends with Korean, so this reads the Korean label.
    EXPECT_NE(label("PausePanel/PauseBox/SoundToggle/Label")->text, "Sound")
        << "the Korean label is no English literal";
}

TEST_F(PausePopupTest, TheFilterPanelStepsThroughThePresetsAndTakesOnlyANumberAsFade) {
    BeginWithScheme(1);
    auto* filter = engine::FindObjectOfType<engine::CameraColorFilter>();
    ASSERT_EQ(pause->preFilters.get(), filter);
    // Presets run from 0 to 31 and wrap both ways: 31 + 1 gives 0, and 0 - 1 gives 31.
    pause->currentFilter = 31;
    pause->SetCameraFilter(1);
    EXPECT_EQ(filter->preset, 0);
    EXPECT_EQ(pause->currentCameraFilter->text, "Default");
    pause->SetCameraFilter(-1);
    EXPECT_EQ(filter->preset, 31);
    EXPECT_EQ(pause->inputField->text(), "1");
    pause->inputField->SetText("0.35");
    pause->SetFade();
    EXPECT_FLOAT_EQ(filter->fade, 0.35f);
    // An empty field is no number, so the fade must stay at 0.35 instead of dropping to 0.
    pause->inputField->SetText("");
    pause->SetFade();
    EXPECT_FLOAT_EQ(filter->fade, 0.35f);
    // The call flips the filter, so the check is against the state just before it and assumes no
    // starting state.
    const bool was = filter->enabled();
    pause->OnCamera();
    EXPECT_NE(filter->enabled(), was);
}

TEST_F(PausePopupTest, TheSoundToggleMutesAndRestoresTheSavedVolumes) {
    SoundSystem& sound = PlaceSoundSystem();
    BeginWithScheme(1);
    Open();
    finger.Click("SoundToggle");
    EXPECT_FLOAT_EQ(sound.BGMVolume(), 0.0f);
    // Muting also stores zero. The save then no longer knows the old volume, and the second click
    // is checked against GameStatic's maxima.
    EXPECT_FLOAT_EQ(BaseSave::CommonLoadBinary<float>(SoundSystem::BgmVolumeFile), 0.0f);
    finger.Click("SoundToggle");
    EXPECT_FLOAT_EQ(sound.BGMVolume(), GameStatic::maxBgm);
    EXPECT_FLOAT_EQ(sound.VoiceVolume(), GameStatic::maxVoice);
    EXPECT_FLOAT_EQ(BaseSave::CommonLoadBinary<float>(SoundSystem::EffVolumeFile), GameStatic::maxEffect);
}

TEST_F(PausePopupTest, GivingUpFailsTheStageAndGoesStraightToTheLobby) {
    // An empty lobby scene gives the load a target without running the real lobby.
    engine::SceneManager::RegisterScene("MainScene", [](engine::Scene&) {});
    BeginWithScheme(1);
    // Starting at 2 shows that giving up counts as exactly one loss.
    GameStatic::loseGameCount = 2;
    Open();
    // The engine's time scale is separate from the game clock. It is set to 2 here so that leaving
    // the stage has to reset both.
    engine::Time::SetTimeScale(2.0f);
    finger.Click("MainBtn");
    world.Step();
    EXPECT_EQ(GameStatic::gameClear, GameState::Fail);
    EXPECT_EQ(GameStatic::loseGameCount, 3);
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(analytics.Names().back(), "LoadSceneStart_MainScene");
    EXPECT_EQ(result->opens, 0) << "no result popup";
}

} // namespace

} // namespace battle_PausePopupTest
