#include "Runtime/Tween/TimeFuncs.h"

#include "Runtime/Tween/KesTween.h"
#include "engine/core/Time.h"

#include <array>

namespace KesUtil::Tween {

namespace {

float Scaled() { return engine::Time::deltaTime(); }
float Unscaled() { return engine::Time::unscaledDeltaTime(); }
float Fixed() { return engine::Time::fixedDeltaTime(); }
float Real() { return KesTween::realDeltaTime; }

constexpr std::array<TimeFunction, 4> Sources{Scaled, Unscaled, Fixed, Real};

} // namespace

TimeFunction TimeFuncs::GetFunc(TimeType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < Sources.size() ? Sources[index] : nullptr;
}

} // namespace KesUtil::Tween
