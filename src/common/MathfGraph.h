#pragma once

#include "engine/core/Vector3.h"

#include <array>
#include <span>

// Curve and random helpers shared by the battle, the rewards and the lobby effects. All curve
// arithmetic is single precision.
class MathfGraph {
public:
    MathfGraph() = delete;

    // Quadratic Bezier point of three points; time is limited to at most 1 (no lower limit).
    static engine::Vector3 Bezier2(float time, std::span<const engine::Vector3> p);
    // Cubic Bezier point of four points; time is not limited.
    static engine::Vector3 Bezier3(float time, std::span<const engine::Vector3> p);
    // Bezier point of degree p.size() - 1, for 1 to 10 points.
    static engine::Vector3 Bezier(float time, std::span<const engine::Vector3> p);
    // Adds the terms count..maxcount of the Bezier sum of degree maxcount into result.
    static void BezierCalu(int maxcount, int count, float time, engine::Vector3& result,
                           std::span<const engine::Vector3> p);
    // The binomial coefficient of n over k, for 0 <= k <= n <= 9.
    static int Binomial(int n, int k);

    static float EaseInSine(float time);
    static float EaseOutSine(float time);
    static float EaseInOutSine(float time);
    static float EaseInQuad(float time);
    static float EaseOutQuad(float time);
    static float EaseInOutQuad(float time);
    static float EaseInElastic(float time);

    // Weighted random picks; entries of weight 0 or below are never chosen by their own range, and
    // 0 comes back both for index 0 and when no entry was chosen.
    static int RandPattenValue(std::span<const float> randPercent);
    static int RandPattenValue(std::span<const int> randPercent);

private:
    static constexpr int TableSize = 10;
    static inline std::array<std::array<int, TableSize>, TableSize> bl{};
};
