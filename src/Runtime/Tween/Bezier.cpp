/*
 * Travels a cubic curve by distance instead of by parameter. The constructor turns the four points
 * into polynomial coefficients, samples the curve at steps of `precision` and keeps the running
 * sum of the chords, so entry i is the approximate length up to t = i x precision. map() searches
 * that table for a share of the length. The precision must be above 0 and at most 1, since map()
 * needs at least two entries.
 */
#include "Runtime/Tween/Bezier.h"

namespace KesUtil::Tween {

Bezier::Bezier(const engine::Vector3& start, const engine::Vector3& control1, const engine::Vector3& control2,
               const engine::Vector3& end, float precision)
    : a(start), aa(-start + 3.0f * (control1 - control2) + end), bb(3.0f * (start + control2) - 6.0f * control1),
      cc(3.0f * (control1 - start)), len(1.0f / precision), arcLengths(static_cast<std::size_t>(len) + 1, 0.0f) {
    engine::Vector3 previous = start;
    float sum = 0;
    for (int i = 1; static_cast<float>(i) <= len; ++i) {
        const engine::Vector3 current = bezierPoint(static_cast<float>(i) * precision);
        sum += engine::Vector3::Distance(previous, current);
        arcLengths[static_cast<std::size_t>(i)] = sum;
        previous = current;
    }
    length = sum;
}

engine::Vector3 Bezier::bezierPoint(float t) const {
    return ((aa * t + bb) * t + cc) * t + a;
}

float Bezier::map(float u) const {
    const int last = static_cast<int>(arcLengths.size()) - 1;
    const float target = u * arcLengths[static_cast<std::size_t>(last)];
    int low = 0;
    int high = last;
    int index = 0;
    while (low < high) {
        index = low + (high - low) / 2;
        if (arcLengths[static_cast<std::size_t>(index)] < target) {
            low = index + 1;
        } else {
            high = index;
        }
    }
    // The search leaves index on its last probe, which can lie one entry past the target. Lengths
    // {0, 1, 3, 6} with target 2 end on 3, step back to 1 and give (1 + 0.5) / 3 = 0.5.
    if (arcLengths[static_cast<std::size_t>(index)] > target) {
        --index;
    }
    if (index < 0) {
        index = 0;
    }
    const float here = arcLengths[static_cast<std::size_t>(index)];
    const float span = arcLengths[static_cast<std::size_t>(index) + 1] - here;
    // A stretch of zero length (a segment whose points coincide) has no parameter to spread over.
    const float within = span > 0 ? (target - here) / span : 0.0f;
    return (static_cast<float>(index) + within) / len;
}

} // namespace KesUtil::Tween
