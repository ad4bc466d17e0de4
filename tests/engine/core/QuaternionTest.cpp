/*
 * Checks rotations mainly by what they do to vectors and by comparing whole rotations, so that the
 * tests do not depend on the sign or exact value of single components. Most checks allow a small
 * tolerance, through ExpectNear or the quaternion comparison. The last test is strict instead: it
 * holds the product of a quaternion and a vector to the bits of a reference product written out
 * here.
 */
#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine_core_QuaternionTest {

using namespace engine;

namespace {

// The tolerance is absolute and applies to each axis alone. It is loose for unit vectors but tight
// for angles in degrees: near 270 a float moves in steps of about 3e-5, so the default leaves room
// for about three steps.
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
    // The single-axis rows fix the direction of a positive turn about each axis, so a change of
    // handedness fails here.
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
        // Compares the rotations and not the angles, because different angle triples can describe
        // the same rotation: (0, 180, 0) and (180, 0, 180) do.
        EXPECT_TRUE(Quaternion::Euler(q.eulerAngles()) == q) << e.x << "," << e.y << "," << e.z;
    }
    // A negative angle comes back as its positive equivalent, -90 + 360 = 270.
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
    // A rotation keeps length, so turning the unit vector up towards (1, 1, 0) can only reach its
    // normalized form.
    for (const Case& c : cases)
        ExpectNear(Quaternion::FromToRotation(c.from, c.to) * c.from, c.to.normalized());
}

TEST(Quaternion, ExactlyOppositeVectorsTurnHalfAboutZ) {
    // Every axis perpendicular to two opposite vectors gives a valid half turn, so the choice has
    // to be pinned. Turning right to left about y would leave up in place; about z it flips up and
    // leaves forward alone.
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
    // Slerp clamps t, so 2 ends at b and does not turn on to 180 degrees.
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);
    EXPECT_TRUE(Quaternion::Inverse(b) * b == Quaternion::identity);
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::forward, Vector3::right);
}

namespace {

// The rotation of a vector written out in full, term by term in the order the engine has always
// summed them: turning by the identity must give these bits whatever shortcut it takes.
Vector3 FullTurn(const Quaternion& q, const Vector3& v) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    // For the identity this is still not a plain copy of v. With v = (1, -inf, 0) the x sum holds
    // 0 * -inf, which is NaN, and with v.x = -0 adding +0 turns the result into +0.
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

// Unlike ==, this tells +0 from -0.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

} // namespace

TEST(Quaternion, TurningByTheIdentityGivesTheBitsOfTheFullProduct) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The signed zeros compare equal to those of the identity yet can change the sign of a zero
    // result. The tiny Euler turn has a w that rounds to 1 while z stays near 8.7e-6, so a
    // shortcut that tests w alone would fail.
    const Quaternion turns[] = {Quaternion::identity,
                                {-0.0f, -0.0f, -0.0f, 1.0f},
                                {0.0f, -0.0f, 0.0f, 1.0f},
                                Quaternion::Inverse(Quaternion::identity),
                                Quaternion::Euler(0, 0, 1e-3f)};
    const Vector3 vectors[] = {{1.5f, -2.25f, 3.0f}, {0.0f, 0.0f, 0.0f}, {-0.0f, 4.0f, -0.0f}, {tiny, -tiny, 0.0f},
                               {inf, 1.0f, 2.0f},    {1.0f, -inf, 0.0f}, {nan, 0.0f, 1.0f},    {3e38f, -3e38f, 1e-38f}};
    for (const Quaternion& q : turns) {
        for (const Vector3& v : vectors) {
            Vector3 got = q * v;
            Vector3 full = FullTurn(q, v);
            // Where the full product is NaN any NaN will do, since its sign and payload bits carry
            // no meaning here.
            bool same = (std::isnan(full.x) ? std::isnan(got.x) : SameBits(got.x, full.x)) &&
                        (std::isnan(full.y) ? std::isnan(got.y) : SameBits(got.y, full.y)) &&
                        (std::isnan(full.z) ? std::isnan(got.z) : SameBits(got.z, full.z));
            EXPECT_TRUE(same) << "q (" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ") v (" << v.x << ", "
                              << v.y << ", " << v.z << ")";
        }
    }
}

} // namespace engine_core_QuaternionTest
