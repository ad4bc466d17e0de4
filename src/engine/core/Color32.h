/*
 * Stores a colour in four bytes and converts implicitly to and from the float Color. Conversion
 * from floats rounds, while Lerp works on the bytes directly and drops the fraction.
 */
#pragma once

#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

// A colour with one byte per channel.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
    // Channels are clamped to [0, 1], scaled by 255 and rounded (halves to even).
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static Color32 Lerp(Color32 x, Color32 y, float t) {
        // With t in [0, 1] each mix stays between its two bytes, so the narrowing cast cannot
        // overflow.
        t = Mathf::Clamp01(t);
        return {Mix(x.r, y.r, t), Mix(x.g, y.g, t), Mix(x.b, y.b, t), Mix(x.a, y.a, t)};
    }

private:
    static std::uint8_t ToByte(float channel) {
        return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
    }
    static std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
        // The difference is computed as int and may be negative: 200 to 100 at 0.25 gives 175. The
        // fraction is cut off, so 0 to 255 at 0.5 gives 127.
        return static_cast<std::uint8_t>(from + (to - from) * t);
    }
};

// Exact comparison, unlike the tolerant one of Color.
inline bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
inline bool operator!=(Color32 x, Color32 y) {
    return !(x == y);
}

} // namespace engine
