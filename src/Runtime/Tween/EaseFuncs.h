#pragma once

#include "Runtime/Tween/EaseType.h"
#include "Runtime/Tween/IEaseData.h"

namespace KesUtil::Tween {

// An ease: the tween's value at its current rate, computed from its origin and difference.
using EaseFunction = engine::Vector4 (*)(const IEaseData& data);

// The 32 eases of the tween engine (Penner's curves and a spring), applied component by component:
// component = origin + difference x f(rate). The rate is used as given; only Spring clamps it.
class EaseFuncs {
public:
    static constexpr int Count = 32;

    // The ease of the given type, or nullptr for a value outside 0..31.
    static EaseFunction GetFunc(EaseType type);
    // f(rate) of the given type: the share of the difference its ease reaches at that rate (0 for a
    // type outside 0..31). A tween of a table ease evaluates this directly.
    static float Share(EaseType type, float rate);
    // origin + diff x share, component by component: what every ease returns.
    static engine::Vector4 Apply(const engine::Vector4& origin, const engine::Vector4& diff, float share) {
        return {origin.x + diff.x * share, origin.y + diff.y * share, origin.z + diff.z * share,
                origin.w + diff.w * share};
    }

    static engine::Vector4 inBounce(const engine::Vector4& origin, const engine::Vector4& diff, float rate);
    static engine::Vector4 outBounce(const engine::Vector4& origin, const engine::Vector4& diff, float rate);

    static float inSine(float origin, float diff, float rate);
    static float outSine(float origin, float diff, float rate);
    static float inOutSine(float origin, float diff, float rate);
    static float inExpo(float origin, float diff, float rate);
    static float outExpo(float origin, float diff, float rate);
    static float inOutExpo(float origin, float diff, float rate);
    static float inCirc(float origin, float diff, float rate);
    static float outCirc(float origin, float diff, float rate);
    static float inOutCirc(float origin, float diff, float rate);
    static float spring(float origin, float diff, float rate);

    // Elastic curves with a free overshoot and period; the eases use overshoot 1 and period 0.3.
    static float inElastic(float start, float diff, float rate, float overshoot, float period);
    static float outElastic(float start, float diff, float rate, float overshoot, float period);
    static float inOutElastic(float start, float diff, float rate, float overshoot, float period);
};

} // namespace KesUtil::Tween
