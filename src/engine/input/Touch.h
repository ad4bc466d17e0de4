#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Began in a finger's first frame; Moved or Stationary while it stays down; Ended or Canceled in
// exactly one later frame, in which the touch still counts.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

} // namespace engine
