/*
 * Checks that a path of joined cubic Bezier curves turns a ratio into a point by share of
 * travelled length rather than by raw curve parameter. Control points go into the constructor,
 * which logs bad counts, and the tests then query point(), distance() and SegmentCount(). Single
 * Bezier segments built from the same points give the reference lengths and mapped parameters. The
 * last test leaves paths aside and covers packing vectors into thousandths.
 */
#include "Runtime/Tween/BezierPath.h"
#include "Runtime/Tween/KesTween.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Runtime_Tween_BezierPathTest {

using engine::Vector3;
using KesUtil::Tween::Bezier;
using KesUtil::Tween::BezierPath;
using KesUtil::Tween::KesTween;

namespace {

// Mirror-symmetric about x = 0.5, so half the length falls at t = 0.5: x = (0 + 0 + 3 + 1) / 8 =
// 0.5 and y = (0 + 3 + 3 + 0) / 8 = 0.75.
const std::vector<Vector3> Arch{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Arc length along the segment from 0 to t, measured finely.
float ArcLength(const Bezier& segment, float t) {
    // Sums straight chords from bezierPoint alone, so the check on map() does not lean on the
    // length the segment reports itself.
    float length = 0;
    Vector3 previous = segment.bezierPoint(0);
    for (int i = 1; i <= 10000; ++i) {
        const Vector3 next = segment.bezierPoint(t * static_cast<float>(i) / 10000.0f);
        length += Vector3::Distance(previous, next);
        previous = next;
    }
    return length;
}

} // namespace

TEST(BezierPath, EndsOnItsEndPointsAndSpreadsRatiosByLength) {
    const BezierPath path(Arch);
    ExpectNear(path.point(0), Arch.front(), 1e-6f);
    ExpectNear(path.point(1), Arch.back(), 1e-5f);
    const Bezier segment(Arch[0], Arch[1], Arch[2], Arch[3], 0.05f);
    for (float ratio : {0.25f, 0.5f, 0.75f}) {
        const float t = segment.map(ratio);
        EXPECT_NEAR(ArcLength(segment, t) / ArcLength(segment, 1), ratio, 0.01f) << "ratio " << ratio;
    }
    ExpectNear(path.point(0.5f), {0.5f, 0.75f, 0}, 1e-4f);
}

TEST(BezierPath, SevenPointsMakeTwoSegmentsMeetingAtTheMiddlePoint) {
    const std::vector<Vector3> points{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, -2, 0}, {3, -2, 0}, {3, 0, 0}};
    const BezierPath path(points);
    ASSERT_EQ(path.SegmentCount(), 2);
    // The ratio at which the first segment's length is used up; the path must be at the shared
    // fourth point there.
    const float firstShare = Bezier(points[0], points[1], points[2], points[3], 0.05f).Length() / path.distance();
    ExpectNear(path.point(firstShare), points[3], 1e-5f);
    // Past the end gives the last point.
    ExpectNear(path.point(1.5f), points[6], 1e-5f);
}

TEST(BezierPath, BadPointCountsAreLoggedAndGuarded) {
    engine::Debug::SetEcho(false);
    // The capture has to exist before the paths, because the errors counted below are logged while
    // they are constructed.
    engine::LogCapture log;
    const BezierPath none(std::vector<Vector3>{});
    const BezierPath two(std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}});
    const BezierPath five(std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {9, 9, 9}});
    engine::Debug::SetEcho(true);
    EXPECT_EQ(log.Count(engine::LogType::Error, "you must pass four or more values!"), 2);
    // Counts 0, 2 and 5 all fail the 3n + 1 pattern, while 0 and 2 alone are also below four.
    EXPECT_EQ(log.Count(engine::LogType::Error, "they must be in sets of four"), 3);
    ExpectNear(none.point(0.5f), {0, 0, 0}, 0);
    ExpectNear(two.point(0.5f), {1, 2, 3}, 0);
    // The fifth point completes no second segment, so it is dropped and the path ends on the
    // fourth.
    EXPECT_EQ(five.SegmentCount(), 1);
    ExpectNear(five.point(1), {1, 0, 0}, 1e-5f);
}

TEST(BezierPath, ZeroLengthSegmentsGiveNoNaN) {
    const std::vector<Vector3> still(4, Vector3{2, 3, 4});
    const BezierPath path(still);
    EXPECT_EQ(path.distance(), 0.0f);
    for (float ratio : {0.0f, 0.5f, 1.0f}) {
        ExpectNear(path.point(ratio), {2, 3, 4}, 0);
    }
    // The first four points coincide, giving a zero-length segment ahead of one with real length.
    const std::vector<Vector3> pause{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const BezierPath withPause(pause);
    const Vector3 p = withPause.point(0.5f);
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
}

TEST(BezierPath, FoldsRatiosIntoOneRange) {
    struct Case {
        float ratio;
        float folded;
    };
    // A negative ratio loses its sign, so -0.25 gives 0.25 and not 0.75, and exactly 1 stays 1
    // instead of wrapping to 0.
    const Case cases[] = {{1.25f, 0.25f}, {-0.25f, 0.25f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {2.75f, 0.75f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BezierPath::getRationInOneRange(c.ratio), c.folded) << c.ratio;
    }
}

TEST(BezierPath, QuantisedPointsAreTruncatedToThousandths) {
    const std::vector<int> data = KesTween::BezierToChildData({{1.23456f, -0.5f, 2}, {-1.0009f, 0, 0.0004f}});
    // Three ints per vector, cut towards zero: -1.0009 becomes -1000, where rounding down would
    // give -1001.
    EXPECT_EQ(data, (std::vector<int>{1234, -500, 2000, -1000, 0, 0}));
    const std::vector<Vector3> back = KesTween::ChildDataToBezier(&data);
    ASSERT_EQ(back.size(), 2u);
    ExpectNear(back[0], {1.234f, -0.5f, 2}, 1e-6f);
    EXPECT_TRUE(KesTween::ChildDataToBezier(nullptr).empty());
}

} // namespace Runtime_Tween_BezierPathTest
