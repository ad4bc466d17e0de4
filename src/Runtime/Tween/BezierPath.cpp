/*
 * Joins cubic segments into one path and moves transforms along it. setPoints() rebuilds the
 * segments and each one's share of the total length; point() uses the shares to pick a segment and
 * a ratio within it. The place methods set the position first, then turn the transform towards a
 * point slightly further on. Only the placeLocal() pair folds its ratio into 0..1; the other
 * methods use it as given.
 */
#include "Runtime/Tween/BezierPath.h"

#include "engine/core/Debug.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace KesUtil::Tween {

namespace {

constexpr float SegmentPrecision = 0.05f;
constexpr float LookAhead = 0.001f;
constexpr float RadToDegree = 57.29578f;

void LookAt(engine::Transform& transform, const engine::Vector3& worldPoint, const engine::Vector3& worldUp) {
    const engine::Vector3 direction = worldPoint - transform.position();
    // Looking along no direction leaves the rotation as it is.
    if (direction.sqrMagnitude() > 0) {
        transform.SetRotation(engine::Quaternion::LookRotation(direction, worldUp));
    }
}

// Only x and y count, so the angle is a turn about z: from (0, 0) to (1, 1) it is 45 degrees.
float AngleTowards(const engine::Vector3& from, const engine::Vector3& to) {
    return std::atan2(to.y - from.y, to.x - from.x) * RadToDegree;
}

} // namespace

BezierPath::BezierPath(const std::vector<engine::Vector3>& points) {
    setPoints(points);
}

void BezierPath::setPoints(const std::vector<engine::Vector3>& points) {
    const std::size_t count = points.size();
    if (count < 4) {
        engine::Debug::LogError(
            "[KesTween] - When passing values for a vector path, you must pass four or more values!");
    }
    if (count != 4 && count % 3 != 1) {
        engine::Debug::LogError("[KesTween] - When passing values for a vector path, they must be in sets of four: "
                                "controlPoint1, controlPoint2, endPoint2, controlPoint2, controlPoint2...");
    }
    pts = points;
    beziers.clear();
    lengthRatio.clear();
    length = 0;
    // Stepping by 3 makes each segment start on the previous one's end point. 7 points give
    // segments 0..3 and 3..6; with 8 points the last one is left out.
    for (std::size_t i = 0; i + 3 < count; i += 3) {
        beziers.emplace_back(points[i], points[i + 1], points[i + 2], points[i + 3], SegmentPrecision);
        length += beziers.back().Length();
    }
    for (const Bezier& segment : beziers) {
        // A path of no length at all gives every segment no share; point() then stays on the first.
        lengthRatio.push_back(length > 0 ? segment.Length() / length : 0.0f);
    }
}

// Walks the shares until their running sum reaches the ratio, then rescales the rest to that
// segment. With lengths 1 and 3 the shares are 0.25 and 0.75, so ratio 0.625 falls in the second
// segment at (0.625 - 0.25) / 0.75 = 0.5. A ratio beyond the last sum, also by rounding, gives the
// end of the path.
engine::Vector3 BezierPath::point(float ratio) const {
    if (beziers.empty()) {
        return pts.empty() ? engine::Vector3() : pts.front();
    }
    float before = 0;
    for (std::size_t k = 0; k < beziers.size(); ++k) {
        const float sum = before + lengthRatio[k];
        if (ratio <= sum) {
            const float local = lengthRatio[k] > 0 ? (ratio - before) / lengthRatio[k] : 0.0f;
            return beziers[k].point(local);
        }
        before = sum;
    }
    return beziers.back().point(1.0f);
}

void BezierPath::place(engine::Transform& transform, float ratio) const {
    place(transform, ratio, engine::Vector3::up);
}

void BezierPath::place(engine::Transform& transform, float ratio, const engine::Vector3& worldUp) const {
    transform.SetPosition(point(ratio));
    const float ahead = ratio + LookAhead;
    // Within the last 0.001 of the path there is no point ahead to look at, so the transform keeps
    // the rotation it already had.
    if (ahead <= 1.0f) {
        LookAt(transform, point(ahead), worldUp);
    }
}

void BezierPath::placeLocal(engine::Transform& transform, float ratio) const {
    placeLocal(transform, ratio, engine::Vector3::up);
}

void BezierPath::placeLocal(engine::Transform& transform, float ratio, const engine::Vector3& worldUp) const {
    const float folded = getRationInOneRange(ratio);
    transform.SetLocalPosition(point(folded));
    const float ahead = folded + LookAhead;
    if (ahead <= 1.0f) {
        const engine::Vector3 next = point(ahead);
        // Without a parent the local point already is the world point.
        const engine::Transform* parent = transform.parent();
        // LookAt() measures from the world position set above, so the local point has to go
        // through the parent first.
        LookAt(transform, parent != nullptr ? parent->TransformPoint(next) : next, worldUp);
    }
}

void BezierPath::place2d(engine::Transform& transform, float ratio) const {
    const engine::Vector3 here = point(ratio);
    transform.SetPosition(here);
    const float ahead = ratio + LookAhead;
    if (ahead <= 1.0f) {
        transform.SetRotation(engine::Quaternion::Euler(0, 0, AngleTowards(here, point(ahead))));
    }
}

void BezierPath::placeLocal2d(engine::Transform& transform, float ratio) const {
    const engine::Vector3 here = point(ratio);
    transform.SetLocalPosition(here);
    const float ahead = ratio + LookAhead;
    if (ahead <= 1.0f) {
        // Both points are in the parent's space, so their angle is a local rotation and needs no
        // conversion.
        transform.SetLocalRotation(engine::Quaternion::Euler(0, 0, AngleTowards(here, point(ahead))));
    }
}

// Whole numbers other than 1 fold to 0 (2 and -1 both give 0), while 1 is kept so that a finished
// tween rests on the end of the path and not on its start.
float BezierPath::getRationInOneRange(float ratio) {
    if (ratio < 0) {
        return std::ceil(ratio) - ratio;
    }
    if (ratio > 1) {
        return ratio - std::floor(ratio);
    }
    return ratio;
}

} // namespace KesUtil::Tween
