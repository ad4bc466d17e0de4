/*
 * Converts polled platform touches into down, move and up events, keeping one active flag and one
 * start position per finger id. A down sets both, and later phases of that finger count only while
 * its flag is set, so a touch refused at its beginning stays silent to its end. Downs and moves
 * are raised while the touches are being read, whereas ups are queued and raised afterwards.
 * TouchCount and GetTouch let listeners query the same state from inside an event, and the forcing
 * setters write to it without any platform touch.
 */
#include "Runtime/TouchNotifier/TouchNotifier.h"

#include "Runtime/EventNotifyer/EventNotifyer.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace KesUtil::TouchNotifier {

namespace {

// A finger that never left its start raises no move.
constexpr float StillDistanceSquared = 9.9999994e-11f;

} // namespace

// An exception from the touch pass leaves Update before the back key is looked at.
void TouchNotifier::Update() {
    if (!enableUpdate) return;
    touchProcess();
    backKeyProcess();
}

void TouchNotifier::OnDestroy() {
    EventNotifyer::EventNotifyer::ClearSubscription(this);
}

// Throws without a main camera; touchProcess logs that and passes it on, while GetTouch falls back
// to the start position.
engine::Vector2 TouchNotifier::WorldPosition(const engine::Touch& touch) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) throw std::runtime_error("[TouchNotifier] no main camera to place the touch");
    const engine::Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    return {world.x, world.y};
}

void TouchNotifier::touchProcess() {
    const int count = engine::Input::touchCount();
    if (count < 1 || count > TOUCH_SIZE) return;
    // Drops ups that an earlier pass queued but did not raise because it threw.
    touchUpNotify.clear();
    const int read = std::min(count, MaxTouchesRead);
    int finger = -1;
    // Number of the last step reached, used only in the error log; 10 means the queued ups were
    // running.
    int errorCheck = 0;
    try {
        for (int i = 0; i < read; ++i) {
            errorCheck = 1;
            const engine::Touch touch = engine::Input::GetTouch(i);
            errorCheck = 2;
            finger = touch.fingerId;
            // The slot arrays are indexed without a bounds check below, so ids outside 0 to 39
            // must be skipped here.
            if (finger < 0 || finger >= TOUCH_SIZE) continue;
            errorCheck = 3;
            const std::size_t slot = Slot(finger);
            errorCheck = 4;
            if (touch.phase == engine::TouchPhase::Began) {
                errorCheck = 5;
                notifyOnTouchDown(touch);
            } else if (touch.phase == engine::TouchPhase::Ended && isTouchIn[slot]) {
                errorCheck = 6;
                // The flag falls now although the up is raised later, so TouchCount inside an up
                // listener already leaves out the fingers lifted in this pass. The start position
                // is copied into the queued call, which keeps it independent of the slot.
                isTouchIn[slot] = false;
                errorCheck = 7;
                const engine::Vector2 start = startTouchPosition[slot];
                const engine::Vector2 end = WorldPosition(touch);
                touchUpNotify.push_back([this, start, end, finger] { OnTouchUp.Invoke(start, end, finger); });
            } else if (isTouchIn[slot]) {
                errorCheck = 8;
                notifyOnTouchMove(touch);
            }
        }
        // The ups of the frame come after all of its downs and moves.
        errorCheck = 10;
        // Moving the queue to a local keeps the loop valid even if a listener causes the member to
        // change. A moved-from vector has no guaranteed content, hence the clear.
        const auto ups = std::move(touchUpNotify);
        touchUpNotify.clear();
        for (const auto& up : ups)
            up();
    } catch (const std::exception&) {
        engine::Debug::LogError("touchProcess error " + std::to_string(finger) + ", touch Count " +
                                std::to_string(read) + ", touchinsize " + std::to_string(TOUCH_SIZE) +
                                ", errorCheck = " + std::to_string(errorCheck));
        throw;
    }
}

void TouchNotifier::notifyOnTouchDown(const engine::Touch& touch) {
    const int finger = touch.fingerId;
    int line = 0;
    try {
        line = 1;
        // Returning before the flag is set is what silences the rest of this touch, its moves and
        // its up included.
        if (engine::EventSystem::Current().IsPointerOverGameObject(finger)) return;
        line = 2;
        // Set before the event is raised, because MultiTouchController recognises the second
        // finger by a TouchCount that already includes it.
        isTouchIn[Slot(finger)] = true;
        line = 3;
        startTouchPosition[Slot(finger)] = WorldPosition(touch);
        line = 4;
        OnTouchDown.Invoke(startTouchPosition[Slot(finger)], finger);
    } catch (const std::exception&) {
        engine::Debug::LogError("notifyOnTouchDown fingerid = " + std::to_string(finger) +
                                ", line = " + std::to_string(line) + ", touchnisize " + std::to_string(TOUCH_SIZE) +
                                ", startTouchPosition size " + std::to_string(TOUCH_SIZE));
        throw;
    }
}

// The threshold is a squared distance, so about 0.00001 world units from the start already count
// as a move.
void TouchNotifier::notifyOnTouchMove(const engine::Touch& touch) {
    const int finger = touch.fingerId;
    const engine::Vector2 start = startTouchPosition[Slot(finger)];
    const engine::Vector2 current = WorldPosition(touch);
    // Always against the start: a finger held still away from it moves every frame.
    if ((current - start).sqrMagnitude() < StillDistanceSquared) return;
    OnTouchMove.Invoke(start, current, finger);
}

void TouchNotifier::backKeyProcess() {
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    OnTouchBackKey.Invoke({0, 0});
    EventNotifyer::EventNotifyer::Notify(this, BUTTON_ESC);
}

// Slots 11 to 39 still raise events but are not counted.
int TouchNotifier::TouchCount() const {
    return static_cast<int>(std::count(isTouchIn.begin(), isTouchIn.begin() + CountedFingers, true));
}

// An id outside the slots, negative ones included, throws std::out_of_range from at(), outside the
// try block. Forcing suits simulated touches, which have no platform touch to look up.
engine::Vector2 TouchNotifier::GetTouch(int finger) const {
    const engine::Vector2 start = startTouchPosition.at(Slot(finger));
    if (getTouchReturnForced) return start;
    try {
        for (const engine::Touch& touch : engine::Input::touches())
            if (touch.fingerId == finger) return WorldPosition(touch);
    } catch (const std::exception&) {
        return start;
    }
    return start;
}

// A count of 2 activates fingers 0 and 1 and clears the rest; 0 clears them all. Start positions
// are untouched and no event is raised.
void TouchNotifier::SetTouchCountForced(int count) {
    for (int finger = 0; finger < TOUCH_SIZE; ++finger)
        isTouchIn[Slot(finger)] = finger < count;
}

// The touch events carry world positions, so those must be converted to screen points before being
// passed here.
bool TouchNotifier::IsIn(const engine::RectTransform& rect, engine::Vector2 position) {
    return engine::RectTransformUtility::RectangleContainsScreenPoint(rect, position, nullptr);
}

} // namespace KesUtil::TouchNotifier
