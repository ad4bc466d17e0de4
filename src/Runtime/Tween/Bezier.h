#pragma once

#include "engine/core/Vector3.h"

#include <vector>

namespace KesUtil::Tween {

// One cubic Bezier segment with an arc-length table, so that a ratio of its length can be turned
// into the curve parameter and the segment can be travelled at constant speed.
class Bezier {
public:
    Bezier(const engine::Vector3& start, const engine::Vector3& control1, const engine::Vector3& control2,
           const engine::Vector3& end, float precision);

    // The curve point at parameter t.
    engine::Vector3 bezierPoint(float t) const;
    // The parameter at which the arc length is u x length.
    float map(float u) const;
    // The point at ratio u of the segment's length.
    engine::Vector3 point(float u) const { return bezierPoint(map(u)); }

    float Length() const { return length; }

private:
    float length = 0;
    engine::Vector3 a;
    engine::Vector3 aa;
    engine::Vector3 bb;
    engine::Vector3 cc;
    float len;
    std::vector<float> arcLengths;
};

} // namespace KesUtil::Tween
