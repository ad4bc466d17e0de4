#pragma once

namespace KesUtil::Tween {

// The frame-time source of a tween.
enum class TimeType : int {
    Scaled = 0,
    Unscaled = 1,
    Fixed = 2,
    Real = 3,
};

} // namespace KesUtil::Tween
