#pragma once

#include "engine/core/Clock.h"

#include <cstdint>

namespace KesUtil::Ads {

// The ad services' clock: whole seconds of the device's local wall clock since 1 January of year 1.
class AdsTime {
public:
    static std::int64_t Now() { return engine::Clock::Now().Ticks() / 10'000'000; }
};

} // namespace KesUtil::Ads
