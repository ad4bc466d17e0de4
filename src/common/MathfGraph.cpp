/*
 * Computes Bezier points, easing curves and weighted random picks, mostly as pure functions of
 * their arguments. Bezier hands its sum to BezierCalu, which weights each point with a coefficient
 * from Binomial. Binomial works in the class's static table, whose size also limits how many
 * points Bezier takes. The picks draw one number and walk the weights until it falls inside one.
 */
#include "common/MathfGraph.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string>

using engine::Vector3;

namespace {

constexpr float Pi = 3.14159274f;

// Single-precision functions as the game computes them: the double result narrowed to float.
float PowF(float x, float y) {
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}
float SinF(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
float CosF(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}

// Both bounds are inclusive; a count outside them throws before any point is read.
void RequirePoints(std::span<const Vector3> p, std::size_t least, std::size_t most, const char* what) {
    if (p.size() < least || p.size() > most) {
        throw std::invalid_argument(std::string(what) + ": " + std::to_string(p.size()) + " points");
    }
}

} // namespace

Vector3 MathfGraph::Bezier2(float time, std::span<const Vector3> p) {
    RequirePoints(p, 3, SIZE_MAX, "Bezier2");
    // A time above 1 stays on the last point, while a negative one extrapolates before the first.
    // Points after the third are ignored. At 0.5 the weights are 0.25, 0.5 and 0.25.
    const float t = std::min(time, 1.0f);
    const float u = 1.0f - t;
    return p[0] * (u * u) + p[1] * (2.0f * t * u) + p[2] * (t * t);
}

Vector3 MathfGraph::Bezier3(float time, std::span<const Vector3> p) {
    RequirePoints(p, 4, SIZE_MAX, "Bezier3");
    const float t = time;
    const float u = 1.0f - t;
    return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) + p[3] * (t * t * t);
}

Vector3 MathfGraph::Bezier(float time, std::span<const Vector3> p) {
    // Ten points make degree 9, the last row of Binomial's table.
    RequirePoints(p, 1, TableSize, "Bezier");
    Vector3 result{0.0f, 0.0f, 0.0f};
    BezierCalu(static_cast<int>(p.size()) - 1, 0, time, result, p);
    return result;
}

void MathfGraph::BezierCalu(int maxcount, int count, float time, Vector3& result, std::span<const Vector3> p) {
    if (maxcount < 0 || maxcount >= static_cast<int>(p.size())) {
        throw std::invalid_argument("BezierCalu: degree " + std::to_string(maxcount) + " for " +
                                    std::to_string(p.size()) + " points");
    }
    // A negative count starts at term 0, and a count above maxcount adds nothing. The caller sets
    // the starting value of result, since the terms are added to it.
    for (int k = std::max(count, 0); k <= maxcount; ++k) {
        // std::pow gives 1 for a zero exponent even on base 0, so time 0 yields exactly the first
        // point and time 1 the last.
        const float weight = static_cast<float>(Binomial(maxcount, k)) *
                             PowF(1.0f - time, static_cast<float>(maxcount - k)) * PowF(time, static_cast<float>(k));
        result = result + p[static_cast<std::size_t>(k)] * weight;
    }
}

int MathfGraph::Binomial(int n, int k) {
    if (n < 0 || n >= TableSize || k < 0 || k > n) {
        throw std::invalid_argument("Binomial(" + std::to_string(n) + ", " + std::to_string(k) + ")");
    }
    // Refills Pascal's triangle on each call, only as far as row n and column k. The test for j ==
    // 0 or j == i comes first, so row 0 never reads row -1. Binomial(4, 2) adds 3 and 3 from row 3
    // and gives 6.
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= std::min(k, i); ++j) {
            bl[i][j] = (j == 0 || j == i) ? 1 : bl[i - 1][j] + bl[i - 1][j - 1];
        }
    }
    return bl[n][k];
}

float MathfGraph::EaseInSine(float time) {
    return 1.0f - CosF(time * Pi / 2.0f);
}

float MathfGraph::EaseOutSine(float time) {
    return SinF(time * Pi / 2.0f);
}

float MathfGraph::EaseInOutSine(float time) {
    return -(CosF(Pi * time) - 1.0f) / 2.0f;
}

float MathfGraph::EaseInQuad(float time) {
    return time * time;
}

float MathfGraph::EaseOutQuad(float time) {
    return 1.0f - (1.0f - time) * (1.0f - time);
}

float MathfGraph::EaseInOutQuad(float time) {
    // Both halves give 0.5 at time 0.5, so the curve has no jump there.
    if (time < 0.5f) return 2.0f * time * time;
    const float v = 2.0f - 2.0f * time;
    return 1.0f - v * v / 2.0f;
}

float MathfGraph::EaseInElastic(float time) {
    // The formula would give about -0.0005 at 0, so both ends are returned exactly.
    if (time == 0.0f) return 0.0f;
    if (time == 1.0f) return 1.0f;
    const float c4 = 2.0f * Pi / 3.0f;
    return -PowF(2.0f, 10.0f * time - 10.0f) * SinF((10.0f * time - 10.75f) * c4);
}

// The draw starts at 1 and runs to S + 1: the first positive weight loses one unit of its range and
// the unit at the top, which no weight covers, falls to index 0. Callers rely on these odds.
int MathfGraph::RandPattenValue(std::span<const float> randPercent) {
    const float sum = std::accumulate(randPercent.begin(), randPercent.end(), 0.0f);
    // With weights 2 and 3 the draw runs from 1 to 6: below 2 picks index 0, from 2 to below 5
    // picks index 1, and the rest falls through to index 0.
    float r = engine::Random::Range(1.0f, sum + 1.0f);
    for (std::size_t i = 0; i < randPercent.size(); ++i) {
        const float w = randPercent[i];
        if (w <= 0.0f) continue;
        if (r < w) return static_cast<int>(i);
        r -= w;
    }
    return 0;
}

int MathfGraph::RandPattenValue(std::span<const int> randPercent) {
    const int sum = std::accumulate(randPercent.begin(), randPercent.end(), 0);
    // With weights 2 and 3, a draw of 1 or 2 picks index 0 and 3 to 5 picks index 1. The
    // comparison includes equality because the draw counts from 1.
    int a = engine::Random::Range(1, sum + 1);
    for (std::size_t i = 0; i < randPercent.size(); ++i) {
        const int w = randPercent[i];
        if (w <= 0) continue;
        if (w >= a) return static_cast<int>(i);
        a -= w;
    }
    return 0;
}
