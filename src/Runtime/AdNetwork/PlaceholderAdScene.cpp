/*
 * Builds the ad's scene in code and opens and closes it by name. Build puts a PlaceholderAd on the
 * canvas root, gives it the texts and the button it will update, and ties the button to its Close.
 * Open loads that scene over the others and searches its roots for the component; the countdown
 * starts only when the caller then calls Begin.
 */
#include "Runtime/AdNetwork/PlaceholderAdScene.h"

#include "Runtime/AdNetwork/PlaceholderAd.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace KesUtil::AdNetwork {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// A rectangle of `size` centred at `centre`, in units from its parent's centre.
GameObject* Rect(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
    GameObject* object = GameObject::CreateRect(name, parent);
    object->rectTransform()->SetAnchoredPosition(centre);
    object->rectTransform()->SetSizeDelta(size);
    return object;
}

// Returns the image, not its object, so that the caller can use it as a button's graphic or take
// its transform as a parent.
engine::Image* Panel(const std::string& name, Transform* parent, Vector2 centre, Vector2 size, Color color) {
    auto* image = Rect(name, parent, centre, size)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* Label(const std::string& name, Transform* parent, Vector2 centre, Vector2 size, int fontSize,
                    const std::string& text = "") {
    auto* label = Rect(name, parent, centre, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = Color::white;
    // Text takes no touches, so a press on the close button's label reaches the button's image
    // beneath it.
    label->raycastTarget = false;
    return label;
}

} // namespace

void PlaceholderAdScene::Build(engine::Scene&) {
    GameObject* root = GameObject::CreateRect("AdCanvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    root->AddComponent<engine::CanvasScaler>();
    // Sits on the root object, where Open's search through the scene's roots finds it.
    auto* ad = root->AddComponent<PlaceholderAd>();
    Transform* screen = root->transform();

    // Full screen, so that no touch reaches the app while the ad shows.
    GameObject* backdrop = GameObject::CreateRect("Backdrop", screen);
    // Anchored to opposite corners with no extra size, the backdrop follows the canvas at any
    // screen size.
    backdrop->rectTransform()->SetAnchorMin({0, 0});
    backdrop->rectTransform()->SetAnchorMax({1, 1});
    backdrop->rectTransform()->SetSizeDelta({0, 0});
    backdrop->AddComponent<engine::Image>()->color = {0.08f, 0.09f, 0.12f, 1};

    // Positions are centres, with y growing upwards. The title spans 630 to 770, and the close
    // button at 830 with height 120 starts at 770, so making either taller makes them overlap in
    // height.
    Label("Title", screen, {0, 700}, {1000, 140}, 96, "Advertisement");
    ad->kindText = Label("Kind", screen, {0, 580}, {1000, 90}, 56);
    Transform* picture = Panel("Picture", screen, {0, 80}, {880, 760}, {0.22f, 0.45f, 0.75f, 1})->transform();
    // Placed from the picture's centre, not the screen's: -250 here is -170 on the canvas, and the
    // band's 880 is the picture's full width.
    Panel("PictureBand", picture, {0, -250}, {880, 160}, {0.95f, 0.65f, 0.2f, 1});
    Label("PictureCaption", picture, {0, 120}, {820, 200}, 72, "Your ad here");
    ad->countdownText = Label("Countdown", screen, {0, -520}, {400, 200}, 160);
    ad->statusText = Label("Status", screen, {0, -680}, {1000, 100}, 56);

    auto* closeImage = Panel("CloseButton", screen, {400, 830}, {220, 120}, {0.85f, 0.25f, 0.25f, 1});
    // Added to the image's own object, so the red panel is both what the user presses and the
    // button's graphic.
    auto* close = closeImage->gameObject()->AddComponent<engine::Button>();
    close->targetGraphic = closeImage;
    ad->closeButton = close;
    // The text is only a start value; the ad rewrites it on each refresh.
    ad->closeText = Label("CloseLabel", closeImage->transform(), {0, 0}, {220, 120}, 52, "Skip");
    // A Ref, so a click that arrives after the ad is destroyed is ignored.
    close->onClick.AddListener([ad = engine::Ref<PlaceholderAd>(ad)] {
        if (PlaceholderAd* shown = ad.get()) shown->Close();
    });
}

PlaceholderAd* PlaceholderAdScene::Open(const std::string& sceneName) {
    // A scene already registered under this name is used as it is, with its own builder; it must
    // then hold a PlaceholderAd below one of its roots.
    if (!engine::SceneManager::IsRegistered(sceneName)) engine::SceneManager::RegisterScene(sceneName, Build);
    engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Additive);
    // Looked up right after the load, so the scene has to be built by the time LoadScene returns.
    const engine::Scene scene = engine::SceneManager::GetSceneByName(sceneName);
    if (scene.IsValid()) {
        for (GameObject* root : scene.GetRootGameObjects())
            if (auto* ad = root->GetComponentInChildren<PlaceholderAd>(true)) return ad;
    }
    engine::Debug::LogError("[AdNetwork] the scene " + sceneName + " holds no placeholder ad");
    // Takes away a scene that loaded without an ad, so it does not stay over the app.
    Close(sceneName);
    return nullptr;
}

void PlaceholderAdScene::Close(const std::string& sceneName) {
    const engine::Scene scene = engine::SceneManager::GetSceneByName(sceneName);
    // Makes Close harmless when the scene never loaded, as can happen on Open's failure path.
    if (!scene.IsValid()) return;
    // A null result means the scene could not be unloaded. Destroying its roots then removes the
    // ad from view, though the scene itself stays loaded.
    if (engine::SceneManager::UnloadSceneAsync(scene)) return;
    for (GameObject* root : scene.GetRootGameObjects())
        engine::Destroy(root);
}

} // namespace KesUtil::AdNetwork
