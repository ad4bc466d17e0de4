#pragma once

#include <cstdint>

namespace KesUtil::Tween {

// How a pool's tick may advance a tween in the middle of a cycle. `Step` runs the tween's own step;
// every other lane is a single tween of a table ease, a frame-time source of the engine, no update
// subscribers and one of the writers below, which the tick then advances inline: the rate, the ease
// and the write, with no call through the tween. Starts, repeats and ends always go through the step.
enum class TickLane : std::uint8_t {
    Step,
    // The writer that writes nothing (timers, delays, values read only at their end).
    Timer,
    MoveLocal,
    MoveWorld,
    Scale,
    Rotate,
};

} // namespace KesUtil::Tween
