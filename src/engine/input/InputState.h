#pragma once

#include "engine/input/RawInput.h"
#include "engine/input/Touch.h"

#include <string_view>
#include <vector>

namespace engine {

// The input of the current frame, worked out from one raw sample per frame and the one before:
// touch phases, key and mouse-button edges, raw axis values.
class InputState {
public:
    void Sample(const RawInput& raw);

    // In landing order.
    const std::vector<Touch>& touches() const { return current; }
    bool GetKey(KeyCode key) const { return raw.keys[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return raw.keys[Index(key)] && !previousKeys[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return !raw.keys[Index(key)] && previousKeys[Index(key)]; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return raw.mousePosition; }
    Vector2 mouseScrollDelta() const { return raw.mouseScrollDelta; }
    const std::string& inputString() const { return raw.typed; }
    // False when no axis of that name is set up.
    bool TryGetAxis(std::string_view name, float& value) const;

private:
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }

    struct Tracked {
        int id;
        long landed;
        Vector2 position;
        bool finished;
    };

    RawInput raw;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> previousKeys{};
    std::array<bool, 3> previousButtons{};
    std::vector<Tracked> tracked;
    std::vector<Touch> current;
    long landings = 0;
};

} // namespace engine
