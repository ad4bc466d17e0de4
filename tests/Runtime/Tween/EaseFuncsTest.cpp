/*
 * Compares the single-precision easing functions with reference curves computed in double
 * precision, then pins the behaviour a curve comparison misses. An input object carries origin,
 * difference and rate; the function looked up by ease type reads it and returns a four-component
 * value. With the default origin 0 and difference 1 that value is the bare curve, which is what
 * most checks read from x. Further tests cover exact end values, the bounce thresholds, clamping,
 * failed lookups and the helpers called directly with scalars.
 */
#include "Runtime/Tween/EaseFuncs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace Runtime_Tween_EaseFuncsTest {

using KesUtil::Tween::EaseFuncs;
using KesUtil::Tween::EaseType;
using KesUtil::Tween::IEaseData;

namespace {

struct EaseInput : IEaseData {
    // Kept as members because the accessors return references, which must stay valid while an ease
    // reads them.
    engine::Vector4 origin{0, 0, 0, 0};
    engine::Vector4 diff{1, 1, 1, 1};
    engine::Vector4 current{0, 0, 0, 0};
    float rate = 0;

    const engine::Vector4& OriginValue() const override { return origin; }
    const engine::Vector4& DiffValue() const override { return diff; }
    const engine::Vector4& CurrentValue() const override { return current; }
    void SetCurrentValue(const engine::Vector4& value) override { current = value; }
    float Rate() const override { return rate; }
};

float Evaluate(EaseType type, float rate) {
    EaseInput input;
    input.rate = rate;
    // The lookup is called without a null check, so the type must be one that has an ease.
    return EaseFuncs::GetFunc(type)(input).x;
}

// Reference curves written straight from the formulas, in double precision.
double B(double t) {
    // Four parabolas that meet at height 1. Since 7.5625 is 2.75 squared, the first reaches 1 at t
    // = 1 / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375, and the last is back at 1 when
    // t = 1.
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
constexpr double Pi = 3.14159265358979;
double Elastic(double a) {
    // The shift 0.075 is a quarter of the period 0.3, so the sine is -1 at a = 0. That makes both
    // halves of the in-out curve meet at 0.5.
    return std::sin((a - 0.075) * 2 * Pi / 0.3);
}

struct Case {
    EaseType type;
    std::function<double(double r)> f;
};

// Entries must stand in the numeric order of EaseType, since the test below uses the index as the
// type.
const Case Cases[] = {
    {EaseType::Linear, [](double r) { return r; }},
    {EaseType::InQuad, [](double r) { return r * r; }},
    {EaseType::OutQuad, [](double r) { return -r * (r - 2); }},
    {EaseType::InOutQuad,
     [](double r) {
         // Doubling the rate gives each half its own unit range. For r = 0.75, s is 1.5 and the
         // second branch gives -((0.5)(-1.5) - 1) / 2 = 0.875.
         double s = 2 * r;
         return s < 1 ? s * s / 2 : -((s - 1) * (s - 3) - 1) / 2;
     }},
    {EaseType::InBounce, [](double r) { return 1 - B(1 - r); }},
    {EaseType::OutBounce, [](double r) { return B(r); }},
    {EaseType::InOutBounce, [](double r) { return r < 0.5 ? (1 - B(1 - 2 * r)) / 2 : B(2 * r - 1) / 2 + 0.5; }},
    {EaseType::InBack, [](double r) { return r * r * (2.70158 * r - 1.70158); }},
    {EaseType::OutBack,
     [](double r) {
         // Shifted so the end lies at u = 0, where the result is 1; at u = -1 the bracket is -1
         // and the result 0.
         double u = r - 1;
         return u * u * (2.70158 * u + 1.70158) + 1;
     }},
    {EaseType::InOutBack,
     [](double r) {
         double s = 2 * r, u = s - 2;
         // The two constants differ by 1, so at s = 1 the first half gives 0.5, and so does the
         // second with u = -1.
         return s < 1 ? s * s * (3.5949094 * s - 2.5949094) / 2 : (u * u * (3.5949094 * u + 2.5949094) + 2) / 2;
     }},
    {EaseType::InElastic,
     [](double r) {
         // The guard at 0 matters: the bare formula gives about -0.0005 there, far outside the
         // tolerance of 2e-6.
         return r == 0 ? 0 : r == 1 ? 1 : std::exp2(10 * (r - 1)) * std::sin((r - 1 - 0.075) * (-2 * Pi) / 0.3);
     }},
    {EaseType::OutElastic,
     [](double r) { return r == 0   ? 0
                           : r == 1 ? 1
                                    : 1 + std::exp2(-10 * r) * std::sin((r - 0.075) * 2 * Pi / 0.3); }},
    {EaseType::InOutElastic,
     [](double r) {
         double s = 2 * r, a = s - 1;
         // Written as 0.0 because a lambda with several returns needs them all to deduce the same
         // type.
         if (r == 0) return 0.0;
         if (s == 2) return 1.0;
         return s < 1 ? -0.5 * std::exp2(10 * a) * Elastic(a) : 1 + 0.5 * std::exp2(-10 * a) * Elastic(a);
     }},
    {EaseType::InCubic, [](double r) { return r * r * r; }},
    {EaseType::OutCubic, [](double r) { return std::pow(r - 1, 3) + 1; }},
    {EaseType::InOutCubic,
     [](double r) {
         double s = 2 * r;
         return s < 1 ? s * s * s / 2 : (std::pow(s - 2, 3) + 2) / 2;
     }},
    {EaseType::InQuart, [](double r) { return std::pow(r, 4); }},
    {EaseType::OutQuart, [](double r) { return -(std::pow(r - 1, 4) - 1); }},
    {EaseType::InOutQuart,
     [](double r) {
         double s = 2 * r;
         return s < 1 ? std::pow(s, 4) / 2 : -(std::pow(s - 2, 4) - 2) / 2;
     }},
    {EaseType::InQuint, [](double r) { return std::pow(r, 5); }},
    {EaseType::OutQuint, [](double r) { return std::pow(r - 1, 5) + 1; }},
    {EaseType::InOutQuint,
     [](double r) {
         double s = 2 * r;
         return s < 1 ? std::pow(s, 5) / 2 : (std::pow(s - 2, 5) + 2) / 2;
     }},
    {EaseType::InSine, [](double r) { return 1 - std::cos(r * Pi / 2); }},
    {EaseType::OutSine, [](double r) { return std::sin(r * Pi / 2); }},
    {EaseType::InOutSine, [](double r) { return -(std::cos(Pi * r) - 1) / 2; }},
    {EaseType::InExpo, [](double r) { return std::exp2(10 * (r - 1)); }},
    {EaseType::OutExpo, [](double r) { return 1 - std::exp2(-10 * r); }},
    {EaseType::InOutExpo,
     [](double r) {
         double s = 2 * r;
         return s < 1 ? std::exp2(10 * (s - 1)) / 2 : (2 - std::exp2(-10 * (s - 1))) / 2;
     }},
    {EaseType::InCirc, [](double r) { return -(std::sqrt(1 - r * r) - 1); }},
    {EaseType::OutCirc, [](double r) { return std::sqrt(1 - (r - 1) * (r - 1)); }},
    {EaseType::InOutCirc,
     [](double r) {
         double s = 2 * r;
         // Using s - 2 in the second half keeps the square at or below 1, so the root stays real
         // up to r = 1.
         return s < 1 ? -(std::sqrt(1 - s * s) - 1) / 2 : (std::sqrt(1 - (s - 2) * (s - 2)) + 1) / 2;
     }},
    {EaseType::Spring,
     [](double r) {
         // Past 1 the base 1 - c would turn negative, and a negative base with exponent 2.2 gives
         // NaN.
         double c = std::clamp(r, 0.0, 1.0);
         return (std::sin(c * Pi * (0.2 + 2.5 * c * c * c)) * std::pow(1 - c, 2.2) + c) * (1 + 1.2 * (1 - c));
     }},
};

} // namespace

TEST(EaseFuncs, EveryEaseFollowsItsCurveAtQuarterRates) {
    // Equal sizes together with the index check below prove that each ease in the table is covered
    // once.
    ASSERT_EQ(std::size(Cases), static_cast<std::size_t>(EaseFuncs::Count));
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        const Case& c = Cases[i];
        ASSERT_EQ(static_cast<std::size_t>(c.type), i) << "table order";
        // Quarters are exact in binary, so the float ease and the double reference get the same
        // rate.
        for (float r : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            EXPECT_NEAR(Evaluate(c.type, r), c.f(r), 2e-6) << "ease " << i << " at rate " << r;
        }
    }
}

TEST(EaseFuncs, AppliesTheSameShareToEveryComponent) {
    EaseInput input;
    input.origin = {1, 2, 3, 4};
    input.diff = {10, 20, 0, -4};
    input.rate = 0.5f;
    const engine::Vector4 linear = EaseFuncs::GetFunc(EaseType::Linear)(input);
    // Origin plus half the difference: 1 + 5, 2 + 10, 3 + 0 and 4 - 2.
    EXPECT_EQ(linear.x, 6.0f);
    EXPECT_EQ(linear.y, 12.0f);
    EXPECT_EQ(linear.z, 3.0f);
    EXPECT_EQ(linear.w, 2.0f);

    input.rate = 0.3f;
    const engine::Vector4 quad = EaseFuncs::GetFunc(EaseType::InOutQuad)(input);
    // At rate 0.3 the share is 0.6 * 0.6 / 2 = 0.18, so x is 2.8. The z component is left out
    // because its difference of 0 would be the divisor.
    const float share = (quad.x - 1.0f) / 10.0f;
    EXPECT_FLOAT_EQ((quad.y - 2.0f) / 20.0f, share);
    EXPECT_FLOAT_EQ((quad.w - 4.0f) / -4.0f, share);
}

TEST(EaseFuncs, ExpoEasesHaveNoEndGuards) {
    // Exact comparison works because these results are sums of few powers of two. The curve starts
    // at 2^-10 instead of 0.
    EXPECT_EQ(Evaluate(EaseType::InExpo, 0.0f), 1.0f / 1024.0f);
    EXPECT_EQ(Evaluate(EaseType::InExpo, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(EaseType::OutExpo, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(EaseType::OutExpo, 1.0f), 1.0f - 1.0f / 1024.0f);
    EXPECT_EQ(Evaluate(EaseType::InOutExpo, 0.0f), 0.5f / 1024.0f);
    EXPECT_EQ(Evaluate(EaseType::InOutExpo, 1.0f), 1.0f - 0.5f / 1024.0f);

    EaseInput input;
    input.origin = {2, 0, 0, 0};
    input.diff = {10, 0, 0, 0};
    input.rate = 1.0f;
    // The result is about 11.99, short of the full 12, so code that needs the exact end value must
    // set it itself.
    EXPECT_FLOAT_EQ(EaseFuncs::GetFunc(EaseType::OutExpo)(input).x, 2.0f + 10.0f * 0.9990234f);
}

TEST(EaseFuncs, BounceEndsExactlyAndBreaksAtItsThresholds) {
    EXPECT_EQ(Evaluate(EaseType::OutBounce, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(EaseType::OutBounce, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(EaseType::InBounce, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(EaseType::InBounce, 1.0f), 1.0f);

    struct Break {
        float t;
        float expected;
    };
    // Just below and at each break point; the third is compared in double precision, where the
    // float nearest 2.5/2.75 lies above it and takes the last parabola.
    const float third = 0.9090909f;
    // This and the value above are neighbouring floats on either side of 2.5 / 2.75, so one float
    // step changes the parabola.
    const float fourth = 0.90909094f;
    const Break breaks[] = {
        {0.36363634f, 7.5625f * 0.36363634f * 0.36363634f},
        {0.36363637f, 7.5625f * (0.36363637f - 0.54545456f) * (0.36363637f - 0.54545456f) + 0.75f},
        {0.72727275f, 7.5625f * (0.72727275f - 0.8181818f) * (0.72727275f - 0.8181818f) + 0.9375f},
        {third, 7.5625f * (third - 0.8181818f) * (third - 0.8181818f) + 0.9375f},
        {fourth, 7.5625f * (fourth - 0.95454544f) * (fourth - 0.95454544f) + 0.984375f},
    };
    for (const Break& b : breaks) {
        EXPECT_FLOAT_EQ(Evaluate(EaseType::OutBounce, b.t), b.expected) << "t = " << b.t;
    }
}

TEST(EaseFuncs, SpringClampsItsRate) {
    EXPECT_EQ(Evaluate(EaseType::Spring, 1.5f), 1.0f);
    EXPECT_EQ(Evaluate(EaseType::Spring, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(EaseType::Spring, -0.5f), 0.0f);
}

TEST(EaseFuncs, BackOvershootsAndElasticLandsExactly) {
    // The out curve crosses 1 between these rates: about 1.029 at 0.4 and 0.977 at 0.35.
    EXPECT_GT(Evaluate(EaseType::OutBack, 0.4f), 1.0f);
    EXPECT_LT(Evaluate(EaseType::OutBack, 0.35f), 1.0f);
    EXPECT_LT(Evaluate(EaseType::InBack, 0.2f), 0.0f);
    for (EaseType type : {EaseType::InElastic, EaseType::OutElastic, EaseType::InOutElastic}) {
        EXPECT_EQ(Evaluate(type, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(type, 1.0f), 1.0f);
    }
}

TEST(EaseFuncs, AnIndexOutsideTheTableHasNoEase) {
    // The table holds 32 eases, so 32 is the first index past its end; Spring at 31 is the last
    // valid one.
    EXPECT_EQ(EaseFuncs::GetFunc(static_cast<EaseType>(32)), nullptr);
    EXPECT_EQ(EaseFuncs::GetFunc(static_cast<EaseType>(-1)), nullptr);
    EXPECT_NE(EaseFuncs::GetFunc(EaseType::Spring), nullptr);
}

TEST(EaseFuncs, ElasticHelpersTakeOvershootAndPeriod) {
    // Overshoot 1 and period 0.3 are the eases themselves.
    EXPECT_EQ(EaseFuncs::outElastic(0, 1, 0.3f, 1.0f, 0.3f), Evaluate(EaseType::OutElastic, 0.3f));
    // A larger overshoot ramps in over the first 0.4 of the out curve, so at 0.2 half of it applies.
    const double wave = std::exp2(-10 * 0.2) * std::sin((0.2 - 0.1) * 2 * Pi / 0.4);
    // The wave is 0.25 * sin(pi / 2) = 0.25, and the half-applied overshoot scales it by 1 + (3 -
    // 1) * 0.5 = 2, giving 1.5.
    EXPECT_NEAR(EaseFuncs::outElastic(0, 1, 0.2f, 3.0f, 0.4f), 1 + wave * 2.0, 1e-5);
    // The second argument is the difference, not the end value: 1 + 2 = 3.
    EXPECT_FLOAT_EQ(EaseFuncs::inSine(1, 2, 1.0f), 3.0f);
    // The rate of 2 is clamped to 1 in the direct call too.
    EXPECT_FLOAT_EQ(EaseFuncs::spring(1, 2, 2.0f), 3.0f);
}

} // namespace Runtime_Tween_EaseFuncsTest
