/*
 * Computes easing curves as plain functions of the rate and offers them by type or by name. Rows
 * pairs each EaseType with its curve; Share() calls the curve directly, while GetFunc() hands out
 * a function that reads origin, difference and rate from a tween and returns the eased vector
 * without storing it in the tween. The named methods apply the same curves to a given origin and
 * difference. Nothing here keeps state, and the tables are built at compile time.
 */
#include "Runtime/Tween/EaseFuncs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace KesUtil::Tween {

namespace {

constexpr float HalfPi = 1.5707964f;
constexpr float Pi = 3.1415927f;
constexpr float TwoPi = 6.2831855f;

// Back overshoot s = 1.70158 (in-out: s x 1.525), with s + 1 written out.
constexpr float BackS = 1.70158f;
constexpr float BackS1 = 2.70158f;
constexpr float BackInOutS = 2.5949094f;
constexpr float BackInOutS1 = 3.5949094f;
constexpr float ElasticPeriod = 0.3f;

// Penner's bounce: four parabolas whose break points and offsets are multiples of 1/2.75.
float Bounce(float t) {
    // 7.5625 is 2.75 squared, so this parabola reaches exactly 1 at 1/2.75, where the first bounce
    // begins.
    if (t < 0.36363637f) {
        return 7.5625f * t * t;
    }
    if (t < 0.72727275f) {
        // Moves t to the middle of the bounce, its lowest point: at t = 0.5 the result is 7.5625 x
        // 0.04545 squared + 0.75, about 0.7656.
        t -= 0.54545456f;
        return 7.5625f * t * t + 0.75f;
    }
    // The third break point is compared in double precision, so a float just below 2.5/2.75 that
    // rounds up to it still takes the third parabola.
    if (static_cast<double>(t) < 2.5 / 2.75) {
        t -= 0.8181818f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 0.95454544f;
    return 7.5625f * t * t + 0.984375f;
}

// A sine wave that grows by 2^10 over the rate. Both ends are returned exactly because the formula
// itself does not give 0 at rate 0. The period divides, so it must not be 0.
float InElasticCurve(float r, float overshoot, float period) {
    if (r == 0.0f) {
        return 0.0f;
    }
    if (r == 1.0f) {
        return 1.0f;
    }
    // An overshoot above 1 fades to 1 over the last 0.4 of the rate, so the curve still closes in
    // on 1: overshoot 3 at r = 0.8 becomes 0.2 / 0.4 x 2 + 1 = 2.
    if (overshoot > 1.0f && r > 0.6f) {
        overshoot = (1.0f - r) / 0.4f * (overshoot - 1.0f) + 1.0f;
    }
    // A quarter period of shift puts a peak of the sine at r = 1, where the formula would
    // otherwise not arrive at the full difference.
    const float shift = period * 0.25f;
    const float t = r - 1.0f;
    return std::exp2(10.0f * t) * std::sin((t - shift) * -TwoPi / period) * overshoot;
}

// The in curve turned round, 1 - in(1 - r): the wave is strongest at the start and dies away. Here
// the overshoot grows from 1 over the first 0.4 of the rate, so the curve leaves from 0 without a
// jump.
float OutElasticCurve(float r, float overshoot, float period) {
    if (r == 0.0f) {
        return 0.0f;
    }
    if (r == 1.0f) {
        return 1.0f;
    }
    if (overshoot > 1.0f && r < 0.4f) {
        overshoot = r / 0.4f * (overshoot - 1.0f) + 1.0f;
    }
    const float shift = period * 0.25f;
    return 1.0f + std::exp2(-10.0f * r) * std::sin((r - shift) * TwoPi / period) * overshoot;
}

float InOutElasticCurve(float r, float overshoot, float period) {
    if (r == 0.0f) {
        return 0.0f;
    }
    const float s = r * 2.0f;
    if (s == 2.0f) {
        return 1.0f;
    }
    if (overshoot > 1.0f) {
        if (s < 0.2f) {
            overshoot = s / 0.2f * (overshoot - 1.0f) + 1.0f;
        } else if (s > 0.8f) {
            overshoot = (overshoot - 1.0f) * (1.0f - s) / 0.2f + 1.0f;
        }
    }
    const float shift = period * 0.25f;
    const float a = s - 1.0f;
    const float wave = std::sin((a - shift) * TwoPi / period) * overshoot;
    // The halves meet at s = 1: the overshoot is 1 there and the wave is -1, so both formulas give
    // 0.5.
    if (s < 1.0f) {
        return -0.5f * std::exp2(10.0f * a) * wave;
    }
    return 1.0f + 0.5f * std::exp2(-10.0f * a) * wave;
}

float Linear(float r) {
    return r;
}
float InQuad(float r) {
    return r * r;
}
float OutQuad(float r) {
    return -r * (r - 2.0f);
}
// The in-out curves double the rate and switch formula at its middle, where both parts give 0.5.
// For r = 0.75, s is 1.5 and the result is -0.5 x (0.5 x -1.5 - 1) = 0.875.
float InOutQuad(float r) {
    const float s = r * 2.0f;
    if (s < 1.0f) {
        return 0.5f * s * s;
    }
    return -0.5f * ((s - 1.0f) * (s - 3.0f) - 1.0f);
}
// Bounce() describes the landing at the end; reversing both rate and result moves the bounces to
// the start.
float InBounce(float r) {
    return 1.0f - Bounce(1.0f - r);
}
float OutBounce(float r) {
    return Bounce(r);
}
float InOutBounce(float r) {
    if (r < 0.5f) {
        return (1.0f - Bounce(1.0f - r * 2.0f)) * 0.5f;
    }
    return Bounce(r * 2.0f - 1.0f) * 0.5f + 0.5f;
}
// Negative while r is below 1.70158 / 2.70158, about 0.63: r = 0.5 gives about -0.088, so the
// value first moves away from its target. OutBack mirrors this and passes 1 before settling.
float InBack(float r) {
    return r * r * (BackS1 * r - BackS);
}
float OutBack(float r) {
    const float u = r - 1.0f;
    return u * u * (BackS1 * u + BackS) + 1.0f;
}
float InOutBack(float r) {
    const float s = r * 2.0f;
    if (s < 1.0f) {
        return 0.5f * (s * s * (BackInOutS1 * s - BackInOutS));
    }
    const float u = s - 2.0f;
    return 0.5f * (u * u * (BackInOutS1 * u + BackInOutS) + 2.0f);
}
float InElastic(float r) {
    return InElasticCurve(r, 1.0f, ElasticPeriod);
}
float OutElastic(float r) {
    return OutElasticCurve(r, 1.0f, ElasticPeriod);
}
float InOutElastic(float r) {
    return InOutElasticCurve(r, 1.0f, ElasticPeriod);
}
float InCubic(float r) {
    return r * r * r;
}
float OutCubic(float r) {
    const float u = r - 1.0f;
    return u * u * u + 1.0f;
}
float InOutCubic(float r) {
    const float s = r * 2.0f;
    if (s < 1.0f) {
        return 0.5f * s * s * s;
    }
    const float u = s - 2.0f;
    return 0.5f * (u * u * u + 2.0f);
}
float InQuart(float r) {
    return r * r * r * r;
}
// u runs from -1 to 0. An even power loses its sign, hence the negation here, which the cubic and
// quintic forms do without: r = 0.5 gives -(0.0625 - 1) = 0.9375.
float OutQuart(float r) {
    const float u = r - 1.0f;
    return -(u * u * u * u - 1.0f);
}
float InOutQuart(float r) {
    const float s = r * 2.0f;
    if (s < 1.0f) {
        return 0.5f * s * s * s * s;
    }
    const float u = s - 2.0f;
    return -0.5f * (u * u * u * u - 2.0f);
}
float InQuint(float r) {
    return r * r * r * r * r;
}
float OutQuint(float r) {
    const float u = r - 1.0f;
    return u * u * u * u * u + 1.0f;
}
float InOutQuint(float r) {
    const float s = r * 2.0f;
    if (s < 1.0f) {
        return 0.5f * s * s * s * s * s;
    }
    const float u = s - 2.0f;
    return 0.5f * (u * u * u * u * u + 2.0f);
}
float InSine(float r) {
    return 1.0f - std::cos(r * HalfPi);
}
float OutSine(float r) {
    return std::sin(r * HalfPi);
}
float InOutSine(float r) {
    return -0.5f * (std::cos(Pi * r) - 1.0f);
}
// Expo eases have no end guards: f(0) is 2^-10 for the in form and f(1) is 1 - 2^-10 for the out form.
float InExpo(float r) {
    return std::exp2(10.0f * (r - 1.0f));
}
float OutExpo(float r) {
    return 1.0f - std::exp2(-10.0f * r);
}
// Like the other Expo curves it misses its ends slightly: r = 0 gives 2^-11 and r = 1 gives 1 -
// 2^-11.
float InOutExpo(float r) {
    const float s = r * 2.0f;
    if (s < 1.0f) {
        return 0.5f * std::exp2(10.0f * (s - 1.0f));
    }
    return 0.5f * (2.0f - std::exp2(-10.0f * (s - 1.0f)));
}
// A quarter circle: r = 0.6 gives 1 - 0.8 = 0.2. The circular curves need a rate within 0..1 as a
// common range; where the square root gets a negative number the result is NaN.
float InCirc(float r) {
    return -(std::sqrt(1.0f - r * r) - 1.0f);
}
float OutCirc(float r) {
    const float u = r - 1.0f;
    return std::sqrt(1.0f - u * u);
}
float InOutCirc(float r) {
    const float s = r * 2.0f;
    if (s < 1.0f) {
        return -0.5f * (std::sqrt(1.0f - s * s) - 1.0f);
    }
    const float u = s - 2.0f;
    return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
}
// The clamp keeps 1 - c from going negative, since pow() of a negative base with exponent 2.2 is
// NaN. The curve passes its target on the way: c = 0.5 gives about 1.05, and c = 1 gives 1.
float Spring(float r) {
    const float c = std::clamp(r, 0.0f, 1.0f);
    return (std::sin(c * Pi * (0.2f + 2.5f * c * c * c)) * std::pow(1.0f - c, 2.2f) + c) * (1.0f + 1.2f * (1.0f - c));
}

using Curve = float (*)(float);

// The type is stored only for the order check below; lookups go by position.
struct EaseRow {
    EaseType type;
    Curve curve;
};

constexpr std::array<EaseRow, EaseFuncs::Count> Rows{{
    {EaseType::Linear, Linear},
    {EaseType::InQuad, InQuad},
    {EaseType::OutQuad, OutQuad},
    {EaseType::InOutQuad, InOutQuad},
    {EaseType::InBounce, InBounce},
    {EaseType::OutBounce, OutBounce},
    {EaseType::InOutBounce, InOutBounce},
    {EaseType::InBack, InBack},
    {EaseType::OutBack, OutBack},
    {EaseType::InOutBack, InOutBack},
    {EaseType::InElastic, InElastic},
    {EaseType::OutElastic, OutElastic},
    {EaseType::InOutElastic, InOutElastic},
    {EaseType::InCubic, InCubic},
    {EaseType::OutCubic, OutCubic},
    {EaseType::InOutCubic, InOutCubic},
    {EaseType::InQuart, InQuart},
    {EaseType::OutQuart, OutQuart},
    {EaseType::InOutQuart, InOutQuart},
    {EaseType::InQuint, InQuint},
    {EaseType::OutQuint, OutQuint},
    {EaseType::InOutQuint, InOutQuint},
    {EaseType::InSine, InSine},
    {EaseType::OutSine, OutSine},
    {EaseType::InOutSine, InOutSine},
    {EaseType::InExpo, InExpo},
    {EaseType::OutExpo, OutExpo},
    {EaseType::InOutExpo, InOutExpo},
    {EaseType::InCirc, InCirc},
    {EaseType::OutCirc, OutCirc},
    {EaseType::InOutCirc, InOutCirc},
    {EaseType::Spring, Spring},
}};

// Compared at compile time because a row out of place would silently give a type another type's
// curve. A missing row is caught too: it would be zero-filled, and its type 0 does not match its
// index.
constexpr bool RowsInEnumOrder() {
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (static_cast<std::size_t>(Rows[i].type) != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInEnumOrder(), "ease rows must follow EaseType order");

float ApplyCurve(float o, float d, float f) {
    return o + d * f;
}

// Taking the row as a template argument gives each ease its own plain function, which fits the
// EaseFunction pointer without carrying an index along.
template <std::size_t I> engine::Vector4 Ease(const IEaseData& data) {
    return EaseFuncs::Apply(data.OriginValue(), data.DiffValue(), Rows[I].curve(data.Rate()));
}

// Expands to {&Ease<0>, &Ease<1>, ...}, so the pointers have the same order as Rows.
template <std::size_t... I> constexpr std::array<EaseFunction, sizeof...(I)> MakeEases(std::index_sequence<I...>) {
    return {&Ease<I>...};
}

constexpr std::array<EaseFunction, EaseFuncs::Count> Eases = MakeEases(std::make_index_sequence<EaseFuncs::Count>{});

} // namespace

float EaseFuncs::Share(EaseType type, float rate) {
    // A negative type becomes a huge unsigned number here, so the single upper bound check rejects
    // it as well.
    const auto index = static_cast<std::size_t>(type);
    return index < Rows.size() ? Rows[index].curve(rate) : 0.0f;
}

EaseFunction EaseFuncs::GetFunc(EaseType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < Count ? Eases[index] : nullptr;
}

engine::Vector4 EaseFuncs::inBounce(const engine::Vector4& origin, const engine::Vector4& diff, float rate) {
    return Apply(origin, diff, InBounce(rate));
}
engine::Vector4 EaseFuncs::outBounce(const engine::Vector4& origin, const engine::Vector4& diff, float rate) {
    return Apply(origin, diff, OutBounce(rate));
}

float EaseFuncs::inSine(float o, float d, float r) {
    return ApplyCurve(o, d, InSine(r));
}
float EaseFuncs::outSine(float o, float d, float r) {
    return ApplyCurve(o, d, OutSine(r));
}
float EaseFuncs::inOutSine(float o, float d, float r) {
    return ApplyCurve(o, d, InOutSine(r));
}
float EaseFuncs::inExpo(float o, float d, float r) {
    return ApplyCurve(o, d, InExpo(r));
}
float EaseFuncs::outExpo(float o, float d, float r) {
    return ApplyCurve(o, d, OutExpo(r));
}
float EaseFuncs::inOutExpo(float o, float d, float r) {
    return ApplyCurve(o, d, InOutExpo(r));
}
float EaseFuncs::inCirc(float o, float d, float r) {
    return ApplyCurve(o, d, InCirc(r));
}
float EaseFuncs::outCirc(float o, float d, float r) {
    return ApplyCurve(o, d, OutCirc(r));
}
float EaseFuncs::inOutCirc(float o, float d, float r) {
    return ApplyCurve(o, d, InOutCirc(r));
}
float EaseFuncs::spring(float o, float d, float r) {
    return ApplyCurve(o, d, Spring(r));
}

// Overshoot and period go straight to the curve; an overshoot of 1 or less skips the fade and
// scales the wave evenly.
float EaseFuncs::inElastic(float start, float diff, float rate, float overshoot, float period) {
    return ApplyCurve(start, diff, InElasticCurve(rate, overshoot, period));
}
float EaseFuncs::outElastic(float start, float diff, float rate, float overshoot, float period) {
    return ApplyCurve(start, diff, OutElasticCurve(rate, overshoot, period));
}
float EaseFuncs::inOutElastic(float start, float diff, float rate, float overshoot, float period) {
    return ApplyCurve(start, diff, InOutElasticCurve(rate, overshoot, period));
}

} // namespace KesUtil::Tween
