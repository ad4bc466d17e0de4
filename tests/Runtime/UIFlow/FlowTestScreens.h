#pragma once

#include "Runtime/UIFlow/IUIFlowObject.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// A screen of the flow test scene: a coloured panel with a title and a line that tells where it
// was opened from, animated in and out with the UI flow's animations.
struct PanelScreen : engine::Component, KesUtil::UIFlow::IUIFlowObject {
    enum class Animation { None, SwipeHorizontal, ScaleDown, SwipeVertical };

    void OnOpenedUI(IUIFlowObject* fromUI, const std::any& parameter) override;
    KesUtil::UIFlow::OnCloseUIResult OnClosedUI(IUIFlowObject* fromUI, std::function<void()> finishCallback,
                                                const std::any& parameter) override;

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> status;
    Animation openAnimation = Animation::None;
    Animation closeAnimation = Animation::None;
};

// The three screens of the flow test scene, hidden: a full-screen home and shop, and a detail
// popup over the middle of the screen.
struct FlowTestScreens {
    PanelScreen* home = nullptr;
    PanelScreen* shop = nullptr;
    PanelScreen* detail = nullptr;

    static constexpr engine::Color HomeColor{0.15f, 0.25f, 0.55f, 1};
    static constexpr engine::Color ShopColor{0.15f, 0.5f, 0.25f, 1};
    static constexpr engine::Color DetailColor{0.85f, 0.5f, 0.15f, 1};
};

// Builds a camera, an overlay canvas of the reference size and the three screens in the active scene.
FlowTestScreens BuildFlowTestScreens();
