#pragma once

#include "engine/core/Ref.h"
#include "engine/render/CameraColorFilter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/SimpleUI.h"

#include <string>

class InputManager;

// The battle's pause popup, opened by its own "OptionBtn": resume, give up, the control scheme,
// sound on or off, and a test panel for the camera's colour grading. While open it holds one pause
// of the game clock and the touch input is off.
class PausePopup : public SimpleUI {
public:
    engine::Ref<InputManager> inputManager;
    // The control scheme shown (a TouchType value).
    int touchType = 1;
    engine::Ref<engine::CameraColorFilter> preFilters;
    // The fade strength of the colour grading, as text.
    engine::Ref<engine::InputField> inputField;
    int currentFilter = 0;
    engine::Ref<engine::Text> currentCameraFilter;

    // The control toggle of a scheme: Control5Toggle for PC, Control1Toggle to Control4Toggle for
    // DirectOne to Rectangle; empty for a number that is no scheme.
    static std::string ControlToggleName(int scheme);

    void SetLanguage() override;
    // Turns on the toggle of the saved scheme without notifying (so nothing switches the scheme at
    // the battle's start) and shows its tick picture.
    void StartUp() override;
    void SetOpenPopUp() override;
    void SetClosePopUp(int state) override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) override;

    // Steps through DirectOne, DirectTwo and Button2.
    void ChangeController(int num);
    // Steps through the 32 colour presets.
    void SetCameraFilter(int num);
    void OnCamera();
    // The fade strength from the text field; text that is no number leaves it unchanged.
    void SetFade();
    // Giving up: the stage counts as failed and the lobby is loaded at once, without a result.
    void GiveUp();

private:
    // The popup's pause of the game clock is held: taken once on open, released once on close.
    bool pauseHeld = false;

    void ApplyScheme(int scheme, bool changePlatform);
    void ReleasePause();
};
