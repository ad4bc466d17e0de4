/*
 * Maps a time type to a plain function returning a frame's delta. While a TickScope is held, three
 * of these functions answer from values cached at its start; the fourth reads
 * KesTween::realDeltaTime on each call.
 */
#include "Runtime/Tween/TimeFuncs.h"

#include "Runtime/Tween/KesTween.h"
#include "engine/core/Time.h"

#include <array>

namespace KesUtil::Tween {

namespace {

struct FrameTimes {
    bool held = false;
    float scaled = 0;
    float unscaled = 0;
    float fixed = 0;
};

// Main thread only, like the ticks that hold it.
FrameTimes frameTimes;

float Scaled() {
    return frameTimes.held ? frameTimes.scaled : engine::Time::deltaTime();
}
float Unscaled() {
    return frameTimes.held ? frameTimes.unscaled : engine::Time::unscaledDeltaTime();
}
float Fixed() {
    return frameTimes.held ? frameTimes.fixed : engine::Time::fixedDeltaTime();
}
float Real() {
    return KesTween::realDeltaTime;
}

// Indexed by the numeric TimeType, so the order here must match the enum.
constexpr std::array<TimeFunction, 4> Sources{Scaled, Unscaled, Fixed, Real};

} // namespace

// Only the outermost scope fills and releases the cache, so a nested tick leaves it in force.
TimeFuncs::TickScope::TickScope() : outer(!frameTimes.held) {
    if (outer) {
        frameTimes = {true, engine::Time::deltaTime(), engine::Time::unscaledDeltaTime(),
                      engine::Time::fixedDeltaTime()};
    }
}

TimeFuncs::TickScope::~TickScope() {
    if (outer) {
        frameTimes.held = false;
    }
}

TimeFunction TimeFuncs::GetFunc(TimeType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < Sources.size() ? Sources[index] : nullptr;
}

} // namespace KesUtil::Tween
