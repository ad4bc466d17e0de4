/*
 * Routes the pause popup's buttons and toggles by object name to the clock, the input manager, the
 * sound and the colour filter. Buttons go through a name table, while control toggles have their
 * scheme number parsed from the name. Opening takes a pause of the game clock and closing or
 * giving up returns it, with pauseHeld keeping the two calls paired. A scheme change from the
 * toggles or the arrows ends in ApplyScheme, which hands it to the input manager.
 */
#include "battle/hud/PausePopup.h"

#include "battle/input/InputManager.h"
#include "battle/input/InputTouch.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/MyTime.h"
#include "engine/core/Culture.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ui/SceneSystem.h"
#include "ui/SoundSystem.h"

#include <array>
#include <cmath>
#include <functional>
#include <string_view>

namespace {

// Texts 0 to 2 name the three touch schemes the arrows cycle through; 3 and 4 label the resume and
// give-up buttons; 5 and 6 name the pad and keyboard schemes, 7 the sound toggle, 8 and 9 the colour
// filter's on/off and fade buttons.
constexpr std::array<const char*, 10> PauseWords{"Controller0", "Controller1", "Controller2",     "Resume",
                                                 "GiveUp",      "PadControl",  "KeyboardControl", "Sound",
                                                 "FilterOn",    "FilterSet"};
constexpr std::string_view ControlTogglePrefix = "Control";
constexpr std::string_view ControlToggleSuffix = "Toggle";
// The toggle numbers 1 to 4 are the touch schemes; 5 is PC.
constexpr int PcToggleNumber = 5;

// The scheme of a control toggle's name; -1 for any other name.
int SchemeOfToggle(std::string_view name) {
    // The suffix's capital T does not occur in the prefix, so the two cannot overlap and the
    // length below cannot go under zero.
    if (!name.starts_with(ControlTogglePrefix) || !name.ends_with(ControlToggleSuffix)) return -1;
    const std::string_view digits =
        name.substr(ControlTogglePrefix.size(), name.size() - ControlTogglePrefix.size() - ControlToggleSuffix.size());
    // Just one digit from 1 to 5 passes: ControlToggle and Control12Toggle both give -1.
    if (digits.size() != 1 || digits[0] < '1' || digits[0] > '5') return -1;
    const int number = digits[0] - '0';
    return number == PcToggleNumber ? static_cast<int>(TouchType::PC) : number;
}

struct PauseButton {
    const char* name;
    std::function<void(PausePopup&)> press;
};

const std::array<PauseButton, 9>& PauseButtons() {
    static const std::array<PauseButton, 9> buttons{{
        {"ResumeBtn", [](PausePopup& p) { p.SetClosePopUp(0); }},
        {"MainBtn", [](PausePopup& p) { p.GiveUp(); }},
        {"OptionBtn", [](PausePopup& p) { p.SetOpenPopUp(); }},
        {"ControllLeftBtn", [](PausePopup& p) { p.ChangeController(-1); }},
        {"ControllRightBtn", [](PausePopup& p) { p.ChangeController(1); }},
        {"CLeft", [](PausePopup& p) { p.SetCameraFilter(-1); }},
        {"CRight", [](PausePopup& p) { p.SetCameraFilter(1); }},
        {"COn", [](PausePopup& p) { p.OnCamera(); }},
        {"CFade", [](PausePopup& p) { p.SetFade(); }},
    }};
    return buttons;
}

} // namespace

// The inverse of SchemeOfToggle: scheme 3 gives Control3Toggle, and that name parses back to 3. PC
// trades its enum value for 5 here and gets it back there.
std::string PausePopup::ControlToggleName(int scheme) {
    if (!InputManager::IsTouchType(scheme)) return {};
    const int number = scheme == static_cast<int>(TouchType::PC) ? PcToggleNumber : scheme;
    return std::string(ControlTogglePrefix) + std::to_string(number) + std::string(ControlToggleSuffix);
}

void PausePopup::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    // The position in PauseWords is the text box index, so reordering either one mislabels the
    // popup; a shorter textBoxes list just ends the loop early.
    for (std::size_t i = 0; i < PauseWords.size() && i < textBoxes.size(); ++i)
        if (textBoxes[i].textBoxes)
            textBoxes[i].textBoxes->text = words.GetWord(GlobalData::WORDNAME::WordUI, PauseWords[i]);
}

void PausePopup::StartUp() {
    SimpleUI::StartUp();
    if (inputManager) touchType = static_cast<int>(inputManager->touchType);
    const std::string name = ControlToggleName(touchType);
    for (const engine::Ref<engine::Toggle>& toggle : toggles) {
        if (!toggle || name.empty() || toggle->gameObject()->name != name) continue;
        toggle->SetIsOnWithoutNotify(true);
        if (engine::Transform* checkpic = toggle->transform()->Find("Background/Checkmark/checkpic"))
            checkpic->gameObject()->SetActive(true);
    }
}

void PausePopup::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    // A second open before a close takes no further pause, as ReleasePause gives back just one.
    if (!pauseHeld) {
        MyTime::SetTimeZero();
        pauseHeld = true;
    }
    if (inputManager) inputManager->isInput = false;
}

void PausePopup::ReleasePause() {
    // Both closing and giving up come here; the cleared flag makes a repeated call do nothing.
    if (!pauseHeld) return;
    pauseHeld = false;
    MyTime::SetTimeOne();
}

void PausePopup::SetClosePopUp(int state) {
    // A close while a press is pending is ignored by the base, so the pause stays with the popup.
    if (istouch) return;
    SimpleUI::SetClosePopUp(state);
    ReleasePause();
    if (inputManager) inputManager->isInput = true;
}

void PausePopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    for (const PauseButton& button : PauseButtons())
        if (btnname == button.name) button.press(*this);
}

void PausePopup::ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) {
    SimpleUI::ToggleFuntion(togglename, tagname, ison);
    if (togglename == "SoundToggle") {
        SoundSystem& sound = SoundSystem::Instance();
        if (ison) {
            // Switching on sets the maximum volumes, not the levels in use before the mute; both
            // outcomes are saved.
            sound.SetVolume(GameStatic::maxBgm, GameStatic::maxEffect, GameStatic::maxVoice);
        } else {
            sound.SetVolume(0.0f, 0.0f, 0.0f);
        }
        sound.SaveVolume();
        return;
    }
    const int scheme = SchemeOfToggle(togglename);
    // Toggles being switched off are ignored, so moving from one to another applies just the new
    // scheme.
    if (scheme >= 0 && ison) ApplyScheme(scheme, true);
}

void PausePopup::ApplyScheme(int scheme, bool changePlatform) {
    touchType = scheme;
    if (!inputManager) return;
    inputManager->SetTouchType(static_cast<TouchType>(scheme));
    if (changePlatform) inputManager->ChangePlatform(static_cast<TouchType>(scheme));
    if (InputTouch* touch = inputManager->GetInputTouch()) touch->ChangeInput();
}

// DirectOne to Button2 are 1 to 3: a step left from 1 gives 0 and wraps to 3, a step right from 3
// gives 4 and wraps to 1. From Rectangle, 4, left gives 3 and right wraps to 1. ChangePlatform is
// not called on this path.
void PausePopup::ChangeController(int num) {
    int scheme = touchType + num;
    if (scheme <= 0) scheme = static_cast<int>(TouchType::Button2);
    if (scheme > static_cast<int>(TouchType::Button2)) scheme = static_cast<int>(TouchType::DirectOne);
    ApplyScheme(scheme, false);
}

void PausePopup::GiveUp() {
    GameStatic::gameClear = GameState::Fail;
    ++GameStatic::loseGameCount;
    // The pause is given back before the scene changes, and the engine's time scale is set to 1
    // because the battle may have been running at a faster speed.
    ReleasePause();
    engine::Time::SetTimeScale(1.0f);
    SceneSystem::Instance().ChangeScene("MainScene");
}

void PausePopup::SetCameraFilter(int num) {
    // With 32 presets, 31 + 1 wraps to 0 and 0 - 1 to 31. The index moves even when no filter is
    // wired.
    currentFilter += num;
    if (currentFilter >= engine::CameraColorFilter::PresetCount) currentFilter = 0;
    if (currentFilter < 0) currentFilter = engine::CameraColorFilter::PresetCount - 1;
    if (!preFilters) return;
    preFilters->preset = currentFilter;
    if (inputField) inputField->SetText(engine::Format("{0}", preFilters->fade));
    if (currentCameraFilter)
        currentCameraFilter->text = std::string(engine::CameraColorFilter::PresetName(currentFilter));
}

void PausePopup::OnCamera() {
    if (preFilters) preFilters->SetEnabled(!preFilters->enabled());
}

void PausePopup::SetFade() {
    float fade = 0.0f;
    // The isfinite test turns away infinity and NaN, so the filter keeps its last fade for them
    // too.
    if (preFilters && inputField && engine::TryParseFloat(inputField->text(), fade) && std::isfinite(fade))
        preFilters->fade = fade;
}
