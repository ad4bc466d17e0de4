/*
 * Builds three screens for navigation tests, Home, Shop and Detail, and gives them their reactions
 * to being opened and closed. Each screen is an inactive root that covers the canvas, with a
 * content panel inside it, and the animations move only that panel. On opening, a screen writes
 * where it was opened from and starts its chosen animation; on closing, it either passes the
 * finish callback to an animation or answers that there is nothing to wait for.
 */
#include "FlowTestScreens.h"
#include "TestCanvas.h"

#include "Runtime/UIFlow/UIFlowAnimations.h"
#include "engine/ui/Image.h"

using engine::GameObject;
using engine::Vector2;
using KesUtil::UIFlow::OnCloseUIResult;
using KesUtil::UIFlow::UIFlowAnimations;

namespace {

using test_canvas::FullScreen;
using test_canvas::Label;
using test_canvas::Rect;

// A screen: its object covers the screen; its content is the panel the animations move.
PanelScreen* Panel(engine::Transform* canvas, const std::string& name, const std::string& title, engine::Color color,
                   Vector2 size) {
    GameObject* root = FullScreen(name, canvas);
    auto* screen = root->AddComponent<PanelScreen>();
    // A width of 0 asks for a panel that fills the root, so Home and Shop pass {0, 0} and Detail
    // passes {840, 1000}.
    GameObject* content =
        size.x > 0 ? Rect("Content", root->transform(), {0, 0}, size) : FullScreen("Content", root->transform());
    content->AddComponent<engine::Image>()->color = color;
    Label("Title", content->transform(), {0, 200}, {900, 220}, 110, title);
    screen->status = Label("Status", content->transform(), {0, -60}, {900, 120}, 56);
    screen->content = content;
    // The root is switched off last, so a finished screen stays hidden until something activates
    // it.
    root->SetActive(false);
    return screen;
}

} // namespace

// Both the previous screen and its scene object may be null, and the status line then reads
// "opened from nowhere".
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

// The two swipes take over finishCallback and their result is returned as it is. For ScaleDown and
// None no closing animation starts, so DoNotWait is returned and the callback is dropped without
// being called; a caller must not wait for it in that case.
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
    engine::Transform* canvas = test_canvas::MakeCanvas();
    FlowTestScreens screens;
    screens.home = Panel(canvas, "Home", "Home", FlowTestScreens::HomeColor, {0, 0});
    screens.shop = Panel(canvas, "Shop", "Shop", FlowTestScreens::ShopColor, {0, 0});
    screens.shop->openAnimation = PanelScreen::Animation::SwipeHorizontal;
    screens.detail = Panel(canvas, "Detail", "Detail", FlowTestScreens::DetailColor, {840, 1000});
    // Detail opens and closes in different ways, because ScaleDown has an effect only on opening
    // in these screens.
    screens.detail->openAnimation = PanelScreen::Animation::ScaleDown;
    screens.detail->closeAnimation = PanelScreen::Animation::SwipeVertical;
    return screens;
}
