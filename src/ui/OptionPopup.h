#pragma once

#include "common/GlobalData.h"
#include "ui/SimpleUI.h"

// The lobby's options: switches for the music, effect and voice channels (each at its full volume
// or silent), the graphics quality switch, the language chooser that steps through the six
// languages, the way back to the login scene and the quit button. Each change takes effect at once
// and is stored by its owner: the volumes and the language in their save files, the quality for the
// run only. While it is open, a battle's dash input is held off.
//
// Scene elements: toggles 0 "SoundBGMToggle", 1 "SoundEffetToggle", 2 "SoundVoiceToggle", 3
// "QualityToggle"; textBoxes 0 to 4 fixed words, 5 the name of the current language.
class OptionPopup : public SimpleUI {
public:
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) override;
    void SetLanguage() override;
    void StartUp() override;
    // Opens and sets every control from the current state; a switch that changes here acts as if
    // the player had pressed it.
    void SetOpenPopUp() override;
    void SetClosePopUp(int state) override;

    // Steps the language by -1 or 1, from the last back to the first and the other way round.
    void ChangeLanguege(int dir);
    void SetLanguege(GlobalData::LanguegeType languegeType);
    void ChangeLoginScene();

private:
    void ShowLanguageName();
};
