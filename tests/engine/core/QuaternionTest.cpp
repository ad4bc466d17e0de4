#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(Quaternion, EulerRotatesVectors) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{0, 0, -90}, Vector3::up, Vector3::right},
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{90, 0, 0}, Vector3::up, Vector3::forward},
        // z applies first, then x: right -> up -> forward.
        {{90, 0, 90}, Vector3::right, Vector3::forward},
    };
    for (const Case& c : cases)
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 angles[] = {{0, 0, 45}, {10, 20, 30}, {350, 0, 270}, {0, 180, 0}, {45, 300, 12}};
    for (const Vector3& e : angles) {
        Quaternion q = Quaternion::Euler(e);
        EXPECT_TRUE(Quaternion::Euler(q.eulerAngles()) == q) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quaternion::Euler(0, 0, -90).eulerAngles(), {0, 0, 270});
}

TEST(Quaternion, FromToRotation) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    const Case cases[] = {{Vector3::up, Vector3::right},     {Vector3::up, Vector3(1, 1, 0)},
                          {Vector3::right, Vector3::left},   {Vector3::up, Vector3::down},
                          {Vector3::forward, Vector3::back}, {Vector3::up, Vector3::up}};
    for (const Case& c : cases)
        ExpectNear(Quaternion::FromToRotation(c.from, c.to) * c.from, c.to.normalized());
}

TEST(Quaternion, ExactlyOppositeVectorsTurnHalfAboutZ) {
    Quaternion q = Quaternion::FromToRotation(Vector3::up, Vector3::down);
    ExpectNear(q.eulerAngles(), {0, 0, 180});
    q = Quaternion::FromToRotation(Vector3::right, Vector3::left);
    ExpectNear(q * Vector3::up, Vector3::down);
    ExpectNear(q * Vector3::forward, Vector3::forward);
}

TEST(Quaternion, AngleAxisSlerpAndAngle) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::AngleAxis(90, Vector3::forward);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);
    EXPECT_TRUE(Quaternion::Inverse(b) * b == Quaternion::identity);
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::forward, Vector3::right);
}
