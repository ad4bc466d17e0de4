/*
 * Routes one notifier's touch events either to the single-finger callbacks or to a two-finger zoom
 * and pan. Awake subscribes and OnDestroy unsubscribes; in between, the number of active fingers
 * decides at each down and move which way the event goes. StartGesture records the target's
 * position and scale with the fingers' distance and mid point, and MoveGesture computes from that
 * record instead of the previous move, so rounding does not build up.
 */
#include "Runtime/TouchNotifier/MultiTouchController.h"

#include "Runtime/TouchNotifier/TouchNotifier.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace KesUtil::TouchNotifier {

void MultiTouchController::Awake() {
    if (TouchNotifier* notifier = touchNotifier.get()) {
        // The listeners hold a Ref and test it instead of using this directly, so a call that
        // finds the component gone does nothing.
        const engine::Ref<MultiTouchController> self(this);
        upListener = notifier->OnTouchUp.AddListener([self](engine::Vector2 s, engine::Vector2 c, int finger) {
            if (MultiTouchController* controller = self.get()) controller->OnUp(s, c, finger);
        });
        downListener = notifier->OnTouchDown.AddListener([self](engine::Vector2 p, int finger) {
            if (MultiTouchController* controller = self.get()) controller->OnDown(p, finger);
        });
        moveListener = notifier->OnTouchMove.AddListener([self](engine::Vector2 s, engine::Vector2 c, int finger) {
            if (MultiTouchController* controller = self.get()) controller->OnMove(s, c, finger);
        });
    }
    Init();
}

// The listener ids come from the notifier that was set during Awake, so touchNotifier must still
// be that one here.
void MultiTouchController::OnDestroy() {
    if (TouchNotifier* notifier = touchNotifier.get()) {
        notifier->OnTouchUp.RemoveListener(upListener);
        notifier->OnTouchDown.RemoveListener(downListener);
        notifier->OnTouchMove.RemoveListener(moveListener);
    }
}

void MultiTouchController::Init() {
    scale = targetTrasnform ? targetTrasnform->localScale().x : 1.0f;
    lastBoardPosition = {0, 0};
    // Zero makes MoveGesture return early until StartGesture has measured a distance.
    distanceBetweenTouches = 0;
    lastBoardScale = 1;
    multiTouchMidPosition = {0, 0};
}

bool MultiTouchController::IsMultiMode() const {
    const TouchNotifier* notifier = touchNotifier.get();
    return isEnabled && notifier != nullptr && notifier->TouchCount() >= 2;
}

engine::Vector2 MultiTouchController::TargetPosition() const {
    const engine::Vector3 at = targetTrasnform->localPosition();
    return {at.x, at.y};
}

// The notifier marks a finger active before raising its down, so finger 1's down already counts
// two fingers and starts the gesture. Fingers 2 and above are ignored in both modes.
void MultiTouchController::OnDown(engine::Vector2 position, int finger) {
    if (!gameObject()->activeInHierarchy()) return;
    if (!IsMultiMode()) {
        if (finger == 0 && onSingleTouchDown) onSingleTouchDown(position);
    } else if (finger == 1) {
        StartGesture(position);
    }
}

void MultiTouchController::OnMove(engine::Vector2 start, engine::Vector2 current, int finger) {
    if (!gameObject()->activeInHierarchy()) return;
    if (!IsMultiMode()) {
        if (finger == 0 && onSingleTouchMove) onSingleTouchMove(start, current);
    } else if (finger == 1) {
        MoveGesture(start, current);
    }
}

void MultiTouchController::OnUp(engine::Vector2 start, engine::Vector2 current, int finger) {
    if (!gameObject()->activeInHierarchy()) return;
    // Tested before the flag is cleared below, so the up that ends a pinch is not also reported as
    // a single touch.
    if (finger == 0 && !isMultiTouch && onSingleTouchUp) onSingleTouchUp(start, current);
    if (isMultiTouch && touchNotifier && touchNotifier->TouchCount() <= 0) isMultiTouch = false;
}

void MultiTouchController::StartGesture(engine::Vector2 position) {
    if (!targetTrasnform) return;
    isMultiTouch = true;
    lastBoardPosition = TargetPosition();
    lastBoardScale = scale;
    const engine::Vector2 other = touchNotifier->GetTouch(0);
    distanceBetweenTouches = engine::Vector2::Distance(position, other);
    // Dividing by the scale stores the offset in the target's own units: a mid point 6 away from a
    // target at scale 2 is kept as 3.
    multiTouchMidPosition = ((position + other) / 2 - TargetPosition()) / scale;
}

void MultiTouchController::MoveGesture(engine::Vector2 start, engine::Vector2 current) {
    // Fingers that began on one point give no distance to scale by.
    if (!targetTrasnform || distanceBetweenTouches <= 0) return;
    const engine::Vector2 other = touchNotifier->GetTouch(0);
    scale = engine::Vector2::Distance(current, other) * lastBoardScale / distanceBetweenTouches;
    targetTrasnform->SetLocalScale({scale, scale, 0});
    // The fingers' mid point stays under the fingers while the zoom changes; finger 1's travel pans.
    const float k = lastBoardScale - scale;
    // The target's point that lay under the first mid point lands at that mid point plus finger
    // 1's travel. With the target at 0, scale 1 and fingers at 0 and 4, moving finger 1 to 8 gives
    // scale 2, k = -1 and position 0 + 4 - 2 = 2; the stored mid point 2 is then drawn at 2 + 2 x
    // 2 = 6, which is 2 + 4.
    const engine::Vector2 moved = lastBoardPosition + (current - start) + k * multiTouchMidPosition;
    targetTrasnform->SetLocalPosition({moved.x, moved.y, 0});
}

} // namespace KesUtil::TouchNotifier
