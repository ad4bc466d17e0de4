#pragma once

#include "Runtime/Tween/EaseType.h"
#include "Runtime/Tween/TweenClasses.h"
#include "Runtime/UIFlow/OnCloseUIResult.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace KesUtil::UIFlow {

// Ready-made open and close animations for screens of the UI flow: they slide or scale a layer
// (the object holding a screen's visible content) on the default tween pool. Positions are local
// positions in the units of the layer's parent; times are seconds of scaled time. Each sets the
// layer's start state at once (the other coordinates of the local position become 0), then tweens
// it to its end. The open operations return the tween for chaining; the close operations return
// what the screen's OnClosedUI hands back to the navigator, and run the finish callback when the
// slide completes, so a screen passes the finish callback the navigator gave it.
class UIFlowAnimations {
public:
    using Callback = std::function<void()>;

    static Tween::Tween& OpenSwipeHorizontal(engine::GameObject* layer, float firstPosition = -600.0f,
                                             float animationTime = 0.3f);
    static OnCloseUIResult CloseSwipeHorizontal(engine::GameObject* layer, Callback finishCallback = {},
                                                float firstPosition = -600.0f, float animationTime = 0.3f);
    static Tween::Tween& OpenSwipeVertical(engine::GameObject* layer, float firstPosition, float animationTime,
                                           Callback finishCallback, Tween::EaseType ease = Tween::EaseType::InOutQuart);
    // Without a finish callback the slide keeps the tween's own ease (Linear).
    static Tween::Tween& OpenSwipeVertical(engine::GameObject* layer, float firstPosition = -1200.0f,
                                           float animationTime = 0.3f);
    static OnCloseUIResult CloseSwipeVertical(engine::GameObject* layer, Callback finishCallback = {},
                                              float firstPosition = -1200.0f, float animationTime = 0.3f);
    static Tween::Tween& OpenScaleDown(engine::GameObject* layer, float startScale = 1.3f, float animationTime = 0.15f);
};

} // namespace KesUtil::UIFlow
