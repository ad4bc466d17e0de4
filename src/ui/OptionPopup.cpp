/*
 * Carries the settings between the option controls and their owners: the sound system, GameStatic
 * and GlobalData. Opening reads the stored values into the toggles; after that, presses arrive by
 * control name in ToggleFuntion and ButtonFuntion and are written straight back. The SoundSwitches
 * table serves both directions for the three channels. A language press goes through
 * ChangeLanguege and SetLanguege, which redraws the language name.
 */
#include "ui/OptionPopup.h"

#include "battle/flow/InGameData.h"
#include "common/GameStatic.h"
#include "engine/core/Object.h"
#include "engine/core/TextFormat.h"
#include "engine/io/Application.h"
#include "ui/SceneSystem.h"
#include "ui/ScreenElements.h"
#include "ui/SoundSystem.h"

#include <array>

namespace {

using E = ScreenElements;

constexpr int LanguageNameText = 5;
constexpr int QualityToggle = 3;

// A sound switch: its toggle, the channel's volume and its full level.
struct SoundSwitch {
    const char* toggle;
    float (SoundSystem::*volume)();
    void (SoundSystem::*setVolume)(float);
    // A pointer, so the full level is read from GameStatic at each use and not copied when the
    // table is built.
    const float* fullVolume;
};
// A row's position is also its toggle's index, since SetOpenPopUp sets toggle i from row i;
// presses find their row by name instead. Index 3 already belongs to the quality toggle.
const std::array<SoundSwitch, 3> SoundSwitches{{
    {"SoundBGMToggle", &SoundSystem::BGMVolume, &SoundSystem::SetBGMVolume, &GameStatic::maxBgm},
    {"SoundEffetToggle", &SoundSystem::EffVolume, &SoundSystem::SetEffVolume, &GameStatic::maxEffect},
    {"SoundVoiceToggle", &SoundSystem::VoiceVolume, &SoundSystem::SetVoiceVolume, &GameStatic::maxVoice},
}};

// The position is the text box index, which is why "Option" appears twice: it fills boxes 3 and 4.
// Box 5 is left to ShowLanguageName.
constexpr std::array<const char*, 5> FixedWords{"LoginTitle", "QuitGame", "Yes", "Option", "Option"};

// The options only hold back the dash of a battle that runs: outside one there is no run state,
// and none is made for them.
void AllowDash(bool allowed) {
    if (auto* run = engine::FindObjectOfType<InGameData>()) run->isDash = allowed;
}

} // namespace

void OptionPopup::StartUp() {
    SimpleUI::StartUp();
}

void OptionPopup::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    ShowLanguageName();
    AllowDash(false);
    SoundSystem& sound = SoundSystem::Instance();
    for (std::size_t i = 0; i < SoundSwitches.size(); ++i) {
        const SoundSwitch& row = SoundSwitches[i];
        // On means exactly the full level, so a channel at half of it shows as off. ToggleFuntion
        // writes either that same value or 0.
        if (engine::Toggle* toggle = E::Toggle(*this, static_cast<int>(i)))
            toggle->SetIsOn((sound.*row.volume)() == *row.fullVolume);
    }
    if (engine::Toggle* quality = E::Toggle(*this, QualityToggle)) quality->SetIsOn(GameStatic::isQuality);
}

void OptionPopup::SetClosePopUp(int state) {
    SimpleUI::SetClosePopUp(state);
    AllowDash(true);
}

void OptionPopup::ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) {
    SimpleUI::ToggleFuntion(togglename, tagname, ison);
    if (togglename == "QualityToggle") {
        GameStatic::isQuality = ison;
        return;
    }
    for (const SoundSwitch& row : SoundSwitches)
        if (togglename == row.toggle) (SoundSystem::Instance().*row.setVolume)(ison ? *row.fullVolume : 0.0f);
}

void OptionPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "OptionBtn") {
        SetOpenPopUp();
    } else if (btnname == "DoneBtn") {
        SetClosePopUp(0);
    } else if (btnname == "GotoLoginBtn") {
        ChangeLoginScene();
    } else if (btnname == "LanguageLeftBtn") {
        ChangeLanguege(-1);
    } else if (btnname == "LanguageRightBtn") {
        ChangeLanguege(1);
    } else if (btnname == "ExitApplicationBtn") {
        engine::Application::Quit();
    }
}

void OptionPopup::ChangeLanguege(int dir) {
    int language = static_cast<int>(GlobalData::Instance().languegeType) + dir;
    if (language < 0) language = GlobalData::LanguageCount - 1;
    // With six languages, 5 + 1 = 6 becomes 0 and 0 - 1 = -1 becomes 5. A larger step would not
    // carry its remainder over: 4 + 3 = 7 also becomes 0.
    if (language >= GlobalData::LanguageCount) language = 0;
    SetLanguege(static_cast<GlobalData::LanguegeType>(language));
}

void OptionPopup::SetLanguege(GlobalData::LanguegeType languegeType) {
    GlobalData::Instance().ChangeLangue(languegeType);
    ShowLanguageName();
}

// The word key is built from the number of the current language, such as "Language2" for value 2,
// so SetLanguege calls this only after the change.
void OptionPopup::ShowLanguageName() {
    E::SetText(*this, LanguageNameText,
               GlobalData::Instance().GetWord(
                   GlobalData::WORDNAME::WordUI,
                   engine::Format("Language{0}", static_cast<int>(GlobalData::Instance().languegeType))));
}

void OptionPopup::ChangeLoginScene() {
    SceneSystem::Instance().ChangeScene("LoginScene");
}

void OptionPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    for (std::size_t i = 0; i < FixedWords.size(); ++i)
        E::SetText(*this, static_cast<int>(i), words.GetWord(GlobalData::WORDNAME::WordUI, FixedWords[i]));
}
