/*
 * Builds the popup canvas with the pause popup and the revival popup, and leaves both closed. Each
 * popup's component sits on a root that stays active, while the panel below it is switched off, so
 * the component remains reachable in the scene when nothing is shown. The controls are handed over
 * in lists without names, which makes the order of the push_back calls part of the contract with
 * the popup classes. The input manager, the camera and the HUD canvas are read from the parts, so
 * their builders have to run first; the canvas and both popups are written back for later ones.
 */
#include "battle/field/CameraSetting.h"
#include "battle/hud/PausePopup.h"
#include "battle/hud/ResurrectionPopup.h"
#include "battle/input/InputManager.h"
#include "battle/input/InputTouch.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/render/CameraColorFilter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ToggleGroup.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/InGame/InGameParts.h"
#include "scenes/UiKit.h"

#include <array>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// The sorting order of the popup canvas; the card choice, the tips and the result are given higher
// ones to appear above it.
constexpr int PopupOrder = 20;

// The control toggles: their scheme number in the toggle name and their place. Every label is one of
// the popup's texts, which it fills in the current language: the three touch schemes the arrows
// cycle through are its texts 0 to 2, the pad and the keyboard come after the two buttons' texts.
struct ControlToggle {
    int scheme;
    Vector2 position;
};
constexpr std::array<ControlToggle, 5> ControlToggles{
    {{1, {-280.0f, 170.0f}}, {2, {0.0f, 170.0f}}, {3, {280.0f, 170.0f}}, {4, {-140.0f, 55.0f}}, {0, {140.0f, 55.0f}}}};
constexpr std::size_t NamedSchemes = 3;

// Relies on the button having a direct child named "Text" with a text component, as the buttons
// from UiKit do; a button built otherwise must not be passed in.
engine::Text* ButtonLabel(engine::Button* button) {
    return button->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
}

// Works for toggles made by LabelledToggle, which adds the "Label" child looked up here.
engine::Text* ToggleLabel(engine::Toggle* toggle) {
    return toggle->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
}

// A toggle with an empty label inside it, which the popup fills in the current language.
engine::Toggle* LabelledToggle(const std::string& name, Transform* parent, Vector2 position, bool on, float width) {
    engine::Toggle* toggle = UiKit::Toggle(name, parent, position, {width, 100.0f});
    UiKit::Label(UiKit::Fill("Label", toggle->transform()), "", 34);
    // The state is set without notifying, so no listener runs while the scene is being built. For
    // the same reason the check picture is switched by hand on the next line, to agree with that
    // state.
    toggle->SetIsOnWithoutNotify(on);
    toggle->transform()->Find("Background/Checkmark/checkpic")->gameObject()->SetActive(on);
    return toggle;
}

void BuildPause(InGameParts& parts, Transform* canvas) {
    GameObject* root = UiKit::Fill("PausePopup", canvas);
    auto* pause = root->AddComponent<PausePopup>();
    pause->inputManager = parts.inputManager;
    // Without a camera the popup gets no filter, and the fade field further down falls back to
    // 1.0.
    if (parts.camera) pause->preFilters = parts.camera->GetComponent<engine::CameraColorFilter>();

    // Its opening button sits on the heads-up display, at the top right under the counters.
    engine::Button* option = UiKit::Button("OptionBtn", parts.hudCanvas, {}, {96.0f, 96.0f}, "II", 48);
    // With its pivot in the top right corner, the 96 by 96 button covers 30 to 126 units from the
    // right edge and 120 to 216 from the top. Its parent is the HUD canvas, so hiding the pause
    // panel does not hide it, yet it is still the popup's button 0.
    InGameKit::Place(*option, {1.0f, 1.0f}, {-30.0f, -120.0f});
    pause->btns.push_back(option);

    GameObject* panel = UiKit::Fill("PausePanel", root->transform());
    UiKit::Image(panel, InGameKit::Dim);
    pause->popuppanel = panel;
    GameObject* box = UiKit::Rect("PauseBox", panel->transform(), {0.0f, 50.0f}, {900.0f, 1080.0f});
    UiKit::Image(box, InGameKit::Box);
    Transform* inside = box->transform();

    engine::Button* resume = UiKit::Button("ResumeBtn", inside, {0.0f, 460.0f}, {620.0f, 130.0f}, "", 52);
    engine::Button* main = UiKit::Button("MainBtn", inside, {0.0f, 300.0f}, {620.0f, 130.0f}, "", 52);
    main->targetGraphic->color = {0.75f, 0.25f, 0.25f, 1.0f};
    // Buttons 1 and 2, after the opening button. The later ones follow in this order: the scheme
    // arrows 3 and 4, the preset arrows 5 and 6, the filter switch 7 and the fade button 8.
    pause->btns.push_back(resume);
    pause->btns.push_back(main);

    GameObject* controls = UiKit::Fill("Controls", inside);
    controls->AddComponent<engine::ToggleGroup>();
    auto* group = controls->GetComponent<engine::ToggleGroup>();
    // Holds back the labels of the last two toggles until the two button texts are in the list.
    // The texts then run: schemes 0 to 2, resume 3, main 4, the other schemes 5 and 6, sound 7,
    // filter switch 8, fade button 9.
    std::vector<engine::Text*> otherSchemes;
    for (std::size_t i = 0; i < ControlToggles.size(); ++i) {
        const ControlToggle& control = ControlToggles[i];
        // The object's name carries the scheme number, because the position in the list does not:
        // entry 3 is scheme 4 and entry 4 is scheme 0. All five start off and share one group.
        engine::Toggle* toggle = LabelledToggle(PausePopup::ControlToggleName(control.scheme), controls->transform(),
                                                control.position, false, 260.0f);
        toggle->SetGroup(group);
        pause->toggles.push_back(toggle);
        engine::Text* label = ToggleLabel(toggle);
        if (i < NamedSchemes)
            pause->textBoxes.push_back(InGameKit::Record(label));
        else
            otherSchemes.push_back(label);
    }
    pause->textBoxes.push_back(InGameKit::Record(ButtonLabel(resume)));
    pause->textBoxes.push_back(InGameKit::Record(ButtonLabel(main)));
    for (engine::Text* label : otherSchemes)
        pause->textBoxes.push_back(InGameKit::Record(label));
    pause->btns.push_back(UiKit::Button("ControllLeftBtn", inside, {-300.0f, -70.0f}, {120.0f, 100.0f}, "<", 52));
    pause->btns.push_back(UiKit::Button("ControllRightBtn", inside, {300.0f, -70.0f}, {120.0f, 100.0f}, ">", 52));
    engine::Toggle* sound = LabelledToggle("SoundToggle", inside, {0.0f, -70.0f}, true, 220.0f);
    // The sound toggle is entry 5, after the control toggles, and stays outside their group so
    // that it switches independently of the chosen scheme.
    pause->toggles.push_back(sound);
    pause->textBoxes.push_back(InGameKit::Record(ToggleLabel(sound)));

    // The colour-grading test panel: preset back and forth, its name, on/off, and the fade strength.
    pause->btns.push_back(UiKit::Button("CLeft", inside, {-340.0f, -250.0f}, {90.0f, 90.0f}, "<", 48));
    pause->currentCameraFilter = InGameKit::Text("CameraFilterName", inside, {-90.0f, -250.0f}, {300.0f, 90.0f},
                                                 std::string(engine::CameraColorFilter::PresetName(0)), 40);
    pause->btns.push_back(UiKit::Button("CRight", inside, {150.0f, -250.0f}, {90.0f, 90.0f}, ">", 48));
    engine::Button* filterOn = UiKit::Button("COn", inside, {320.0f, -250.0f}, {150.0f, 90.0f}, "", 40);
    pause->btns.push_back(filterOn);
    pause->textBoxes.push_back(InGameKit::Record(ButtonLabel(filterOn)));
    GameObject* field = UiKit::Rect("FadeField", inside, {-110.0f, -380.0f}, {400.0f, 90.0f});
    UiKit::Image(field, {0.05f, 0.05f, 0.08f, 1.0f});
    auto* input = field->AddComponent<engine::InputField>();
    input->contentType = engine::ContentType::DecimalNumber;
    input->textComponent = UiKit::Label(UiKit::Fill("Text", field->transform()), "", 40);
    // The field opens with the filter's present fade to one decimal, so 1.0f reads "1.0"; writing
    // it without notifying keeps this from counting as an edit.
    input->SetTextWithoutNotify(engine::FormatNumber(pause->preFilters ? pause->preFilters->fade : 1.0f, "0.0"));
    pause->inputField = input;
    engine::Button* setFade = UiKit::Button("CFade", inside, {220.0f, -380.0f}, {180.0f, 90.0f}, "", 40);
    pause->btns.push_back(setFade);
    pause->textBoxes.push_back(InGameKit::Record(ButtonLabel(setFade)));
    // Closed last, once every control inside has been created and recorded.
    panel->SetActive(false);
    parts.pausePopup = pause;
}

void BuildResurrection(InGameParts& parts, Transform* canvas) {
    GameObject* root = UiKit::Fill("ResurrectionPopup", canvas);
    auto* popup = root->AddComponent<ResurrectionPopup>();
    GameObject* panel = UiKit::Fill("ResurrectionPanel", root->transform());
    UiKit::Image(panel, InGameKit::Dim);
    popup->popuppanel = panel;
    // The card buttons hold this reference and not the bare pointer, so a press after the popup is
    // gone is ignored.
    const engine::Ref<ResurrectionPopup> self(popup);
    for (int j = 0; j < ResurrectionPopup::CardCount; ++j) {
        // Cards 0, 1 and 2 stand at x = -330, 0 and 330; with a width of 310 that leaves 20 units
        // between neighbours.
        GameObject* card = UiKit::Rect("Card" + std::to_string(j), panel->transform(),
                                       {-330.0f + 330.0f * static_cast<float>(j), 0.0f}, {310.0f, 660.0f});
        UiKit::Image(card, InGameKit::Box);
        Transform* inside = card->transform();
        engine::Image* picture =
            UiKit::Image(UiKit::Rect("Picture", inside, {0.0f, 140.0f}, {260.0f, 320.0f}), engine::Color::white);
        popup->images.push_back(picture);
        // Each card adds three texts in the order name, damage, button, so card j owns entries 3j
        // to 3j + 2: card 1 has 3, 4 and 5. Its picture is simply entry j of the images.
        popup->textBoxes.push_back(
            InGameKit::Record(InGameKit::Text("Name", inside, {0.0f, -70.0f}, {290.0f, 70.0f}, "", 36)));
        popup->textBoxes.push_back(
            InGameKit::Record(InGameKit::Text("Dps", inside, {0.0f, -140.0f}, {290.0f, 56.0f}, "", 30)));
        engine::Button* choice =
            UiKit::Button("ChoiceBtn" + std::to_string(j), inside, {0.0f, -250.0f}, {260.0f, 100.0f}, "", 40);
        popup->textBoxes.push_back(InGameKit::Record(ButtonLabel(choice)));
        // The card number is captured by value, since the loop variable is gone by the time the
        // button is pressed.
        choice->onClick.AddListener([self, j] {
            if (self) self->ReviveUnit(j);
        });
    }
    panel->SetActive(false);
    parts.resurrectionPopup = popup;
}

} // namespace

void BuildInGamePopups(InGameParts& parts) {
    GameObject* canvas = UiKit::Canvas("PopupCanvas", PopupOrder);
    parts.popupCanvas = canvas->transform();
    BuildPause(parts, canvas->transform());
    BuildResurrection(parts, canvas->transform());
}
