#pragma once

#include "engine/core/IRandomSource.h"

#include <cstdint>

namespace engine {

// Marsaglia's xorshift128: small, fast and identical on every platform and standard library, so a
// seed gives the same draws everywhere (std::uniform_*_distribution does not).
class RandomGenerator : public IRandomSource {
public:
    explicit RandomGenerator(uint32_t seed = 0) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t NextUInt();
    // A whole number in [0, bound), bound > 0, by multiply-shift (no division, same on every platform).
    uint32_t NextBelow(uint32_t bound);

    float Value() override;
    float Range(float a, float b) override;
    int Range(int a, int b) override;

private:
    uint32_t x = 0, y = 0, z = 0, w = 0;
};

} // namespace engine
