#pragma once

#include "Runtime/Tween/TimeType.h"

namespace KesUtil::Tween {

// A frame-time source: the seconds a tween advances by in this frame's tick.
using TimeFunction = float (*)();

class TimeFuncs {
public:
    // The source of the given type, or nullptr for a value outside 0..3.
    static TimeFunction GetFunc(TimeType type);

    // While alive (a pool's tick), the sources answer from the frame's times read once, instead of
    // asking the engine for every tween; the engine's times do not change within a frame.
    class TickScope {
    public:
        TickScope();
        ~TickScope();
        TickScope(const TickScope&) = delete;
        TickScope& operator=(const TickScope&) = delete;

    private:
        bool outer;
    };
};

} // namespace KesUtil::Tween
