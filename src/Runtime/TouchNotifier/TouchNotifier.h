#pragma once

#include "Runtime/EventNotifyer/IEventNotifyObject.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Event.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
struct Touch;
} // namespace engine

namespace KesUtil::TouchNotifier {

// The back key's event: (0, 0).
using BackKeyEvent = engine::Event<engine::Vector2>;
// A touch-down: the position and the finger id.
using TouchEvent = engine::Event<engine::Vector2, int>;
// A move or an up: where the finger's touch began, where it is now, the finger id.
using TouchEventWithStartingPosition = engine::Event<engine::Vector2, engine::Vector2, int>;

// Reads the platform's touches once per frame and raises touch-down, move and up events per
// finger, in the main camera's world units, and a back-key event when Escape is released (also as
// the named event "esc" of this notifier). A finger's slot (indexed by its id) is active from an
// accepted beginning to its end; a touch that begins over the UI is not accepted. The guide overlay
// raises the same events directly to simulate touches, with the forcing operations below.
class TouchNotifier : public engine::Component, public EventNotifyer::IEventNotifyObject {
public:
    static constexpr int TOUCH_SIZE = 40;
    static inline const std::string BUTTON_ESC = "esc";
    // At most this many touches are read per frame.
    static constexpr int MaxTouchesRead = 5;
    // The finger ids TouchCount looks at: 0 to this.
    static constexpr int CountedFingers = 11;

    void Update() override;
    void OnDestroy() override;

    // The number of active slots among finger ids 0 to 10.
    int TouchCount() const;
    // While the return is forced, the stored start position of the finger; otherwise the world
    // position of the finger's live touch, or the stored start position when it has none.
    engine::Vector2 GetTouch(int finger) const;
    engine::Vector2 GetStartPosition(int finger) const { return startTouchPosition.at(Slot(finger)); }
    bool IsEnableTouch(int finger) const { return isTouchIn.at(Slot(finger)); }
    void SetStartPositionForced(int finger, engine::Vector2 position) {
        startTouchPosition.at(Slot(finger)) = position;
    }
    // Makes exactly the slots 0 to count - 1 active.
    void SetTouchCountForced(int count);
    // Whether the rectangle holds the position, taken as a screen point seen without a camera.
    static bool IsIn(const engine::RectTransform& rect, engine::Vector2 position);

    // The per-frame reading runs only while this is true.
    bool EnableUpdate() const { return enableUpdate; }
    void SetEnableUpdate(bool enabled) { enableUpdate = enabled; }
    bool GetTouchReturnForced() const { return getTouchReturnForced; }
    void SetGetTouchReturnForced(bool forced) { getTouchReturnForced = forced; }

    BackKeyEvent OnTouchBackKey;
    TouchEvent OnTouchDown;
    TouchEventWithStartingPosition OnTouchMove;
    TouchEventWithStartingPosition OnTouchUp;

private:
    static std::size_t Slot(int finger) { return static_cast<std::size_t>(finger); }
    static engine::Vector2 WorldPosition(const engine::Touch& touch);
    void touchProcess();
    void notifyOnTouchDown(const engine::Touch& touch);
    void notifyOnTouchMove(const engine::Touch& touch);
    void backKeyProcess();

    std::array<engine::Vector2, TOUCH_SIZE> startTouchPosition{};
    std::array<bool, TOUCH_SIZE> isTouchIn{};
    bool enableUpdate = true;
    bool getTouchReturnForced = false;
    std::vector<std::function<void()>> touchUpNotify;
};

} // namespace KesUtil::TouchNotifier
