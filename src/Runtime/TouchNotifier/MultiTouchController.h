#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <functional>

namespace engine {
class RectTransform;
}

namespace KesUtil::TouchNotifier {

class TouchNotifier;

// Listens to one touch notifier and turns its events into single-touch callbacks (finger 0), or,
// while enabled and two fingers are down, into a pinch that zooms and pans the target: finger 1's
// distance to finger 0 scales it about the fingers' mid point, and finger 1's travel moves it. The
// target's parent space is expected to be the camera's world units.
class MultiTouchController : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    void SetEnable(bool enabled) { isEnabled = enabled; }
    // Resets the gesture state, the zoom factor read from the target.
    void Init();

    bool IsMultiTouch() const { return isMultiTouch; }
    float Scale() const { return scale; }

    engine::Ref<engine::RectTransform> targetTrasnform;
    engine::Ref<TouchNotifier> touchNotifier;
    bool isEnabled = true;

    std::function<void(engine::Vector2 position)> onSingleTouchDown;
    std::function<void(engine::Vector2 start, engine::Vector2 current)> onSingleTouchMove;
    std::function<void(engine::Vector2 start, engine::Vector2 current)> onSingleTouchUp;

private:
    bool IsMultiMode() const;
    void OnDown(engine::Vector2 position, int finger);
    void OnMove(engine::Vector2 start, engine::Vector2 current, int finger);
    void OnUp(engine::Vector2 start, engine::Vector2 current, int finger);
    void StartGesture(engine::Vector2 position);
    void MoveGesture(engine::Vector2 start, engine::Vector2 current);
    engine::Vector2 TargetPosition() const;

    bool isMultiTouch = false;
    float scale = 1;
    engine::Vector2 lastBoardPosition;
    float lastBoardScale = 1;
    float distanceBetweenTouches = 0;
    engine::Vector2 multiTouchMidPosition;
    int downListener = 0;
    int moveListener = 0;
    int upListener = 0;
};

} // namespace KesUtil::TouchNotifier
