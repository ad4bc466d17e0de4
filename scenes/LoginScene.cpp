/*
 * Builds the login screen's canvas with its nickname panel, its buttons and the progress display
 * of the voice download. LoginManager receives its pieces in lists where the position tells them
 * apart, so entries must not be reordered. The play button sits in a wrapper that starts hidden
 * and goes, with the text and the bar, to LoginVoicePatch::Place. That call comes last, when the
 * three pieces exist.
 */
#include "scenes/LoginScene.h"

#include "login/LoginManager.h"
#include "login/LoginVoicePatch.h"
#include "scenes/UiKit.h"

namespace {

using engine::GameObject;

SimpleUI::TextBoxes Box(engine::Text* text) {
    SimpleUI::TextBoxes box;
    box.textBoxes = text;
    return box;
}

// The lookups are chained, so the button must have a child "Text" that carries a Text component.
engine::Text* Caption(engine::Button* button) {
    return button->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
}

} // namespace

void BuildLoginScene(engine::Scene&) {
    GameObject* canvas = UiKit::Canvas("LoginCanvas", 0);
    UiKit::Image(UiKit::Fill("Background", canvas->transform()), {0.12f, 0.2f, 0.32f, 1.0f});
    UiKit::Image(UiKit::Rect("TitleLogo", canvas->transform(), {0.0f, 480.0f}, {640.0f, 640.0f}), engine::Color::white,
                 "Sprites/UI/UI_Logo_Title");

    GameObject* screen = UiKit::Fill("LoginManager", canvas->transform());
    auto* login = screen->AddComponent<LoginManager>();

    GameObject* nickPanel = UiKit::Rect("NickNamePanel", screen->transform(), {0.0f, 20.0f}, {900.0f, 150.0f});
    UiKit::Image(nickPanel, {0.0f, 0.0f, 0.0f, 0.45f});
    engine::Text* nickCaption =
        UiKit::Label(UiKit::Rect("NickNameCaption", nickPanel->transform(), {-270.0f, 0.0f}, {320.0f, 120.0f}), "", 40,
                     engine::TextAnchor::MiddleRight, {0.95f, 0.8f, 0.3f, 1.0f});
    engine::Text* nickText =
        UiKit::Label(UiKit::Rect("NickNameText", nickPanel->transform(), {170.0f, 0.0f}, {520.0f, 120.0f}), "", 44,
                     engine::TextAnchor::MiddleLeft);

    GameObject* playRoot = UiKit::Rect("PlayBtnRoot", screen->transform(), {0.0f, -380.0f}, {600.0f, 180.0f});
    engine::Button* play = UiKit::Button(LoginManager::PlayButton, playRoot->transform(), {}, {600.0f, 180.0f}, "", 64);
    engine::Button* reset =
        UiKit::Button(LoginManager::ResetButton, screen->transform(), {0.0f, -620.0f}, {420.0f, 120.0f}, "", 46);

    // The empty middle entry keeps the reset button at index 2; without it reset would slip to
    // index 1.
    login->btns = {play, nullptr, reset};
    // Here the reset caption has index 1, although its button has index 2: this list has no empty
    // entry.
    login->textBoxes = {Box(Caption(play)), Box(Caption(reset)), Box(nickCaption), Box(nickText)};
    login->uiObjs = {nickPanel->rectTransform()};

    GameObject* patch = UiKit::Rect("PatchSystem", screen->transform(), {0.0f, -800.0f}, {900.0f, 160.0f});
    engine::Text* patchText =
        UiKit::Label(UiKit::Rect("PatchText", patch->transform(), {0.0f, 50.0f}, {880.0f, 110.0f}), "", 36);
    GameObject* barFrame = UiKit::Rect("PatchBarFrame", patch->transform(), {0.0f, -40.0f}, {880.0f, 36.0f});
    UiKit::Image(barFrame, {0.0f, 0.0f, 0.0f, 0.5f});
    engine::Image* bar = UiKit::Image(UiKit::Fill("PatchBar", barFrame->transform()), {0.3f, 0.8f, 0.4f, 1.0f});
    // A filled image draws a fraction from 0 to 1 of itself, so progress changes the fill amount
    // and the bar's rectangle keeps its size.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->SetFillAmount(0.0f);
    playRoot->SetActive(false);
    LoginVoicePatch::Place(*patch, {patchText, bar, playRoot});
}
