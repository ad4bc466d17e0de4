/*
 * Drives the lobby's option popup through its own switches and buttons and checks what they change
 * beyond the popup: channel volumes and their saved values, the quality flag, the words on open
 * screens, a running battle's dash, the active scene and the quit request. The fixture loads the
 * words and settles the lobby first, so a test only has to open the popup. Switches go by index: 0
 * music, 1 effects, 2 voice, 3 quality.
 */
#include "LobbyTest.h"

#include "battle/flow/InGameData.h"
#include "common/BaseSave.h"
#include "engine/core/Object.h"
#include "ui/SceneSystem.h"
#include "ui/SoundSystem.h"

namespace ui_OptionPopupTest {

namespace {

using Language = GlobalData::LanguegeType;

class OptionPopupTest : public ui::test::LobbyTest {
protected:
    OptionPopupTest() {
        LoadShippedWords();
        OpenLobby();
        Settle();
    }
    static engine::Toggle& Switch(int index) { return *options().toggles.at(static_cast<std::size_t>(index)); }
    static SoundSystem& sound() { return SoundSystem::Instance(); }
    static std::string Word(const std::string& key) {
        return GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, key);
    }
};

TEST_F(OptionPopupTest, AMusicSwitchIsOnOnlyAtFullVolumeAndSwitchingStoresTheVolume) {
    // Set explicitly, so that the switch's opening state does not depend on the level the sound
    // system started with.
    sound().SetBGMVolume(0.2f);
    options().SetOpenPopUp();
    EXPECT_TRUE(Switch(0).isOn());
    Switch(0).SetIsOn(false);
    EXPECT_FLOAT_EQ(sound().BGMVolume(), 0.0f);
    EXPECT_FLOAT_EQ(BaseSave::CommonLoadBinary<float>(SoundSystem::BgmVolumeFile), 0.0f);
    options().SetClosePopUp(0);

    // Loading the lobby again builds a new popup, so the off state has to come from the volume and
    // not from the old toggle.
    OpenLobby();
    Settle();
    options().SetOpenPopUp();
    EXPECT_FALSE(Switch(0).isOn()) << "the next lobby opens the switch off";
    Switch(0).SetIsOn(true);
    EXPECT_FLOAT_EQ(sound().BGMVolume(), 0.2f);
}

TEST_F(OptionPopupTest, AVolumeBetweenTheTwoLevelsOpensTheSwitchOffAndSilencesTheChannel) {
    options().SetOpenPopUp();
    ASSERT_TRUE(Switch(1).isOn()) << "effects at their full 0.2";
    options().SetClosePopUp(0);
    // 0.1 lies between silence and the full 0.2. The first opening left the switch on, so this one
    // turns it from on to off, and that change writes 0 over the 0.1.
    sound().SetEffVolume(0.1f);
    options().SetOpenPopUp();
    EXPECT_FALSE(Switch(1).isOn());
    EXPECT_FLOAT_EQ(sound().EffVolume(), 0.0f) << "the switch turned off as if pressed";
    Switch(1).SetIsOn(true);
    EXPECT_FLOAT_EQ(sound().EffVolume(), GameStatic::maxEffect);
    Switch(2).SetIsOn(false);
    EXPECT_FLOAT_EQ(sound().VoiceVolume(), 0.0f);
    Switch(2).SetIsOn(true);
    EXPECT_FLOAT_EQ(sound().VoiceVolume(), GameStatic::maxVoice);
}

TEST_F(OptionPopupTest, TheQualitySwitchLivesForTheRunOnly) {
    GameStatic::isQuality = true;
    options().SetOpenPopUp();
    EXPECT_TRUE(Switch(3).isOn());
    Switch(3).SetIsOn(false);
    EXPECT_FALSE(GameStatic::isQuality);
    EXPECT_FALSE(BaseSave::FileExist("isQuality"));
    // The flag is static and LobbyTest does not reset it, so it is put back here even if the
    // switch failed to clear it.
    GameStatic::isQuality = false;
}

TEST_F(OptionPopupTest, TheLanguageStepsRoundBothEndsAndRewritesTheOpenScreens) {
    options().SetOpenPopUp();
    const struct Step {
        Language from;
        const char* button;
        Language to;
    } steps[] = {{Language::kr, "LanguageLeftBtn", Language::id},
                 {Language::id, "LanguageRightBtn", Language::kr},
                 {Language::kr, "LanguageRightBtn", Language::jp}};
    for (const Step& s : steps) {
        // Only the field changes here; the click has to do the rewriting. Left from kr wraps round
        // to id, right from id wraps back to kr, and right from kr is a plain step to jp.
        GlobalData::Instance().languegeType = s.from;
        finger.Click(s.button);
        world.Step();
        EXPECT_EQ(GlobalData::Instance().languegeType, s.to) << s.button;
        EXPECT_EQ(TextOf(options(), 5)->text, Word("Language" + std::to_string(static_cast<int>(s.to))));
        EXPECT_EQ(TextOf(options(), 3)->text, Word("Option")) << "the popup's own words";
        EXPECT_EQ(TextOf(main(), 3)->text, Word("Shop")) << "and the main screen's";
    }
    EXPECT_TRUE(BaseSave::FileExist(GlobalData::LanguageSaveKey));
}

TEST_F(OptionPopupTest, OutsideABattleTheOptionsMakeNoRunState) {
    finger.Click("AllMenuOpenBtn");
    world.Step();
    finger.Click("OptionBtn");
    world.Step();
    EXPECT_TRUE(options().popupActive());
    finger.Click("DoneBtn");
    world.Step();
    EXPECT_FALSE(options().popupActive());
    // The search does not create what it looks for, so null shows that neither opening nor closing
    // made a run state.
    EXPECT_EQ(engine::FindObjectOfType<InGameData>(), nullptr);
}

TEST_F(OptionPopupTest, WithABattleRunningTheOptionsHoldTheDashWhileOpen) {
    auto* run = engine::GameObject::Create("InGameData")->AddComponent<InGameData>();
    // Starts true, because a dash already off could show neither the hold nor the restoring.
    run->isDash = true;
    options().SetOpenPopUp();
    EXPECT_FALSE(run->isDash);
    options().SetClosePopUp(0);
    EXPECT_TRUE(run->isDash);
}

TEST_F(OptionPopupTest, TheLoginButtonChangesToTheLoginScene) {
    if (!engine::SceneManager::IsRegistered("LoginScene"))
        engine::SceneManager::RegisterScene("LoginScene", [](engine::Scene&) {});
    options().SetOpenPopUp();
    finger.Click("GotoLoginBtn");
    world.Step();
    EXPECT_TRUE(SceneSystem::Instance().isChanging());
    EXPECT_EQ(GameStatic::nextSceneName, "LoginScene");
    // The target's name is known right after the click, but the active scene follows only after
    // many frames, hence the wait of up to 400 steps.
    EXPECT_TRUE(world.StepUntil([] { return engine::SceneManager::GetActiveScene().name() == "LoginScene"; }, 400));
}

TEST_F(OptionPopupTest, TheQuitButtonEndsTheApplication) {
    options().SetOpenPopUp();
    finger.Click("ExitApplicationBtn");
    world.Step();
    // Quitting is only a request to the engine, so the test outlives the click and can read it.
    EXPECT_TRUE(world.engine().isQuitRequested());
}

} // namespace

} // namespace ui_OptionPopupTest
