#pragma once

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

#include <cstddef>
#include <vector>

// The trailing points of the centre line follow the control point: each closes the share k
// (clamped to 0..1) of its gap to the point before it, in order.
inline void FollowCenterLine(std::vector<engine::Vector3>& line, float k) {
    const float t = engine::Mathf::Clamp01(k);
    for (std::size_t i = 1; i < line.size(); ++i)
        line[i] += (line[i - 1] - line[i]) * t;
}
