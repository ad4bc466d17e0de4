#include "engine/core/RandomGenerator.h"

#include <algorithm>

namespace engine {

void RandomGenerator::Seed(uint32_t seed) {
    // The classic linear initialisation of the four words; it never leaves them all zero.
    x = seed;
    y = x * 1812433253u + 1u;
    z = y * 1812433253u + 1u;
    w = z * 1812433253u + 1u;
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

uint32_t RandomGenerator::NextBelow(uint32_t bound) {
    return static_cast<uint32_t>((static_cast<uint64_t>(NextUInt()) * bound) >> 32);
}

float RandomGenerator::Value() {
    // 23 random bits over 2^23 - 1, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float RandomGenerator::Range(float a, float b) {
    float t = Value();
    // (1 - t) * a + t * b gives exactly a at t = 0 and exactly b at t = 1; the clamp keeps
    // rounding from stepping outside the interval.
    float r = (1.0f - t) * a + t * b;
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

int RandomGenerator::Range(int a, int b) {
    if (a >= b) return a;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(static_cast<int64_t>(a) + NextBelow(span));
}

} // namespace engine
