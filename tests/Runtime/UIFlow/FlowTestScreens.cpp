#include "FlowTestScreens.h"

#include "Runtime/UIFlow/UIFlowAnimations.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Vector2;
using KesUtil::UIFlow::OnCloseUIResult;
using KesUtil::UIFlow::UIFlowAnimations;

namespace {

GameObject* Rect(const std::string& name, engine::Transform* parent, Vector2 centre, Vector2 size) {
    GameObject* object = GameObject::CreateRect(name, parent);
    object->rectTransform()->SetAnchoredPosition(centre);
    object->rectTransform()->SetSizeDelta(size);
    return object;
}

GameObject* FullScreen(const std::string& name, engine::Transform* parent) {
    GameObject* object = GameObject::CreateRect(name, parent);
    engine::RectTransform* rect = object->rectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return object;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, Vector2 centre, const std::string& text,
                    int size) {
    auto* label = Rect(name, parent, centre, {900, size * 2.0f})->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color::white;
    return label;
}

// A screen: its object covers the screen; its content is the panel the animations move.
PanelScreen* Panel(engine::Transform* canvas, const std::string& name, const std::string& title, engine::Color color,
                   Vector2 size) {
    GameObject* root = FullScreen(name, canvas);
    auto* screen = root->AddComponent<PanelScreen>();
    GameObject* content =
        size.x > 0 ? Rect("Content", root->transform(), {0, 0}, size) : FullScreen("Content", root->transform());
    content->AddComponent<engine::Image>()->color = color;
    Label("Title", content->transform(), {0, 200}, title, 110);
    screen->status = Label("Status", content->transform(), {0, -60}, "", 56);
    screen->content = content;
    root->SetActive(false);
    return screen;
}

} // namespace

void PanelScreen::OnOpenedUI(IUIFlowObject* fromUI, const std::any&) {
    const GameObject* from = fromUI ? fromUI->SceneObject() : nullptr;
    if (engine::Text* line = status.get()) line->text = "opened from " + (from ? from->name : std::string("nowhere"));
    switch (openAnimation) {
    case Animation::SwipeHorizontal:
        UIFlowAnimations::OpenSwipeHorizontal(content.get());
        break;
    case Animation::ScaleDown:
        UIFlowAnimations::OpenScaleDown(content.get());
        break;
    case Animation::SwipeVertical:
        UIFlowAnimations::OpenSwipeVertical(content.get());
        break;
    case Animation::None:
        break;
    }
}

OnCloseUIResult PanelScreen::OnClosedUI(IUIFlowObject*, std::function<void()> finishCallback, const std::any&) {
    switch (closeAnimation) {
    case Animation::SwipeHorizontal:
        return UIFlowAnimations::CloseSwipeHorizontal(content.get(), std::move(finishCallback));
    case Animation::SwipeVertical:
        return UIFlowAnimations::CloseSwipeVertical(content.get(), std::move(finishCallback));
    case Animation::ScaleDown:
    case Animation::None:
        break;
    }
    return OnCloseUIResult::DoNotWait;
}

FlowTestScreens BuildFlowTestScreens() {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = engine::Color::black;
    GameObject* canvasObject = GameObject::CreateRect("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>();
    engine::Transform* canvas = canvasObject->transform();

    FlowTestScreens screens;
    screens.home = Panel(canvas, "Home", "Home", FlowTestScreens::HomeColor, {0, 0});
    screens.shop = Panel(canvas, "Shop", "Shop", FlowTestScreens::ShopColor, {0, 0});
    screens.shop->openAnimation = PanelScreen::Animation::SwipeHorizontal;
    screens.detail = Panel(canvas, "Detail", "Detail", FlowTestScreens::DetailColor, {840, 1000});
    screens.detail->openAnimation = PanelScreen::Animation::ScaleDown;
    screens.detail->closeAnimation = PanelScreen::Animation::SwipeVertical;
    return screens;
}
