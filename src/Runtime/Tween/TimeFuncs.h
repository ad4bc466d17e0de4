#pragma once

#include "Runtime/Tween/TimeType.h"

namespace KesUtil::Tween {

// A frame-time source: the seconds a tween advances by in this frame's tick.
using TimeFunction = float (*)();

class TimeFuncs {
public:
    // The source of the given type, or nullptr for a value outside 0..3.
    static TimeFunction GetFunc(TimeType type);
};

} // namespace KesUtil::Tween
