#pragma once

#include "Runtime/Tween/Bezier.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {
class Transform;
}

namespace KesUtil::Tween {

// A chain of cubic Bezier segments travelled at constant speed: 4 + 3k points make k + 1 segments,
// each segment's end being the next one's start. A ratio of the whole length is spread over the
// segments by their lengths.
class BezierPath {
public:
    BezierPath() = default;
    explicit BezierPath(const std::vector<engine::Vector3>& points);

    // Builds the segments; a count that does not fit the layout is logged, and the whole segments
    // it holds are still built.
    void setPoints(const std::vector<engine::Vector3>& points);

    float distance() const { return length; }
    // The point at the given ratio of the total length. A path without segments gives its first
    // point (the origin when it has none).
    engine::Vector3 point(float ratio) const;

    // Moves the transform to the point at the ratio and turns it along the path.
    void place(engine::Transform& transform, float ratio) const;
    void place(engine::Transform& transform, float ratio, const engine::Vector3& worldUp) const;
    void placeLocal(engine::Transform& transform, float ratio) const;
    void placeLocal(engine::Transform& transform, float ratio, const engine::Vector3& worldUp) const;
    void place2d(engine::Transform& transform, float ratio) const;
    void placeLocal2d(engine::Transform& transform, float ratio) const;

    // Folds a ratio into 0..1: 1.25 gives 0.25, -0.25 gives 0.25, 1 stays 1.
    static float getRationInOneRange(float ratio);

    const std::vector<engine::Vector3>& Points() const { return pts; }
    int SegmentCount() const { return static_cast<int>(beziers.size()); }

private:
    std::vector<engine::Vector3> pts;
    float length = 0;
    std::vector<Bezier> beziers;
    std::vector<float> lengthRatio;
};

} // namespace KesUtil::Tween
