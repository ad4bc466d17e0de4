/*
 * Builds the exit popup's scene in code: a canvas with a lobby screen, the popup with its panel,
 * texts and buttons, and beside them the translation and the class initializer. The buttons call
 * the popup's Close and Exit directly, and the initializer gets the popup's root in its list to
 * start it. The lobby is created before the popup, so the popup lies on top of it.
 */
#include "ExitPopupScene.h"

#include "Runtime/ClassInitializer/ClassInitializer.h"
#include "Runtime/Translate/TranslateManager.h"
#include "Runtime/UI/ExitPopup.h"
#include "Runtime/UIFlow/FlowScreen.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using engine::GameObject;
using engine::Vector2;

namespace {

using test_canvas::FullScreen;
using test_canvas::Label;
using test_canvas::Rect;

// Makes a coloured button with a caption over its whole face. The caption object is named after
// the button with "Label" added, so the plain name finds the button alone.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 centre, engine::Color color,
                           const std::string& caption) {
    GameObject* object = Rect(name, parent, centre, {340, 130});
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = image;
    Label(name + "Label", object->transform(), {0, 0}, {340, 130}, 56, caption);
    return button;
}

} // namespace

void BuildExitPopupScene(engine::Scene&) {
    engine::Transform* canvas = test_canvas::MakeCanvas();

    GameObject* lobby = FullScreen("Lobby", canvas);
    lobby->AddComponent<FlowScreen>();
    lobby->AddComponent<engine::Image>()->color = {0.2f, 0.3f, 0.6f, 1};
    Label("LobbyTitle", lobby->transform(), {0, 600}, {900, 200}, 110, "Lobby");

    GameObject* root = FullScreen("ExitPopup", canvas);
    auto* popup = root->AddComponent<KesUtil::UI::ExitPopup>();
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    GameObject* panel = Rect("Panel", root->transform(), {0, 0}, {900, 720});
    panel->AddComponent<engine::Image>()->color = {0.25f, 0.25f, 0.3f, 1};
    // Both texts are made without a caption; the popup fills them in from its translation.
    popup->titleText = Label("Title", panel->transform(), {0, 240}, {800, 140}, 80);
    popup->messageText = Label("Message", panel->transform(), {0, 20}, {800, 240}, 52);
    // The buttons are 340 wide and centred 200 to either side, so they span -370 to -30 and 30 to
    // 370, with 60 between them.
    MakeButton("CancelButton", panel->transform(), {-200, -240}, {0.45f, 0.45f, 0.5f, 1}, "Cancel")
        ->onClick.AddListener([popup] { popup->Close(); });
    MakeButton("QuitButton", panel->transform(), {200, -240}, {0.75f, 0.25f, 0.2f, 1}, "Quit")
        ->onClick.AddListener([popup] { popup->Exit(); });

    GameObject::Create("Translate")->AddComponent<KesUtil::Translate::TranslateManager>()->resourceFilePath =
        "SceneTranslateText";

    auto* initializer =
        GameObject::Create("ClassInitializer")->AddComponent<KesUtil::ClassInitializer::ClassInitializer>();
    initializer->initObjects.emplace_back(engine::Ref<GameObject>(root), 0);
}
