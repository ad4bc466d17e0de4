/*
 * Turns successive raw samples into touches with phases and into key and button edges. Sample
 * keeps the previous keys and buttons beside the new ones for the getters to compare, and carries
 * tracked fingers from call to call. It has to run once per frame, since a second call would
 * overwrite the first one's edges.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

namespace {
// The axes the input settings set up; each reads 0 until a device moves it.
constexpr std::string_view Axes[] = {"Horizontal", "Vertical", "Joy LStick_H", "DpadHorizontal"};
} // namespace

void InputState::Sample(const RawInput& next) {
    // Saved before raw is replaced; afterwards both sides would be equal and no edge would show.
    previousKeys = raw.keys;
    previousButtons = raw.mouseButtons;
    raw = next;

    // Finished fingers go only now, so an id that lands again starts a new touch.
    std::erase_if(tracked, [](const Tracked& t) { return t.finished; });
    current.clear();
    for (Tracked& t : tracked) {
        auto finger =
            std::find_if(next.fingers.begin(), next.fingers.end(), [&](const auto& f) { return f.id == t.id; });
        // A finger missing from the sample ends at its last known position.
        if (finger == next.fingers.end()) {
            t.finished = true;
            current.push_back({t.id, t.position, Vector2::zero, TouchPhase::Ended});
            continue;
        }
        const Vector2 delta = finger->position - t.position;
        TouchPhase phase = delta.x != 0 || delta.y != 0 ? TouchPhase::Moved : TouchPhase::Stationary;
        if (finger->canceled) {
            phase = TouchPhase::Canceled;
            t.finished = true;
        }
        t.position = finger->position;
        current.push_back({t.id, t.position, delta, phase});
    }
    // New fingers go behind the older ones, which keeps landing order. One already canceled in its
    // first sample is reported as Canceled, without Began.
    for (const RawInput::Finger& f : next.fingers) {
        if (std::any_of(tracked.begin(), tracked.end(), [&](const Tracked& t) { return t.id == f.id; })) continue;
        tracked.push_back({f.id, landings++, f.position, f.canceled});
        current.push_back({f.id, f.position, Vector2::zero, f.canceled ? TouchPhase::Canceled : TouchPhase::Began});
    }
}

bool InputState::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && raw.mouseButtons[button];
}

bool InputState::GetMouseButtonDown(int button) const {
    // GetMouseButton checks the range before previousButtons is indexed.
    return GetMouseButton(button) && !previousButtons[button];
}

bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && !raw.mouseButtons[button] && previousButtons[button];
}

bool InputState::TryGetAxis(std::string_view name, float& value) const {
    if (std::find(std::begin(Axes), std::end(Axes), name) == std::end(Axes)) return false;
    auto found = raw.axes.find(name);
    // A known axis without a value reads 0 and still counts as found.
    value = found == raw.axes.end() ? 0.0f : found->second;
    return true;
}

} // namespace engine
