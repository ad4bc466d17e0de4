#pragma once

#include "Runtime/UIFlow/OnCloseUIResult.h"

#include <any>
#include <functional>

namespace engine {
class GameObject;
}

namespace KesUtil::UIFlow {

// A screen of the UI flow: a scene component that the navigator opens and closes.
class IUIFlowObject {
public:
    virtual ~IUIFlowObject() = default;

    // The screen has just been put on top. `fromUI` is the screen it was opened from (none for the
    // first screen), `parameter` the open parameter.
    virtual void OnOpenedUI(IUIFlowObject* fromUI, const std::any& parameter) = 0;
    // The screen is being closed. `fromUI` is the screen that comes next (none when nothing
    // follows); the screen calls `finishCallback` when its closing has finished, unless it answers
    // DoNotWait.
    virtual OnCloseUIResult OnClosedUI(IUIFlowObject* fromUI, std::function<void()> finishCallback,
                                       const std::any& parameter) = 0;
    // The scene object the navigator activates, deactivates or destroys: the object of the
    // screen's component (none for a screen that is not a component).
    virtual engine::GameObject* SceneObject() const;
};

} // namespace KesUtil::UIFlow
