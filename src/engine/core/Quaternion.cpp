/*
 * Builds, blends, compares and applies rotations held as unit quaternions, taking and giving
 * angles in degrees. In a product a * b the right-hand rotation acts first, and the Euler
 * conversions in both directions rest on that order. A quaternion and its negation mean the same
 * rotation, so comparing and blending take the sign of the dot product into account. Input without
 * a usable direction gives the identity, and blends are normalized before they are returned.
 */
#include "engine/core/Quaternion.h"

namespace engine {
namespace {

constexpr float SameRotationDot = 1.0f - 1e-6f;

float NormalizeDegrees(float angle) {
    // fmod keeps the sign of its input: -90 stays -90 and then becomes 270.
    angle = std::fmod(angle, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    // fmod of a tiny negative value plus 360 can round to exactly 360.
    return angle >= 360.0f ? 0.0f : angle;
}

} // namespace

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    float hx = ex * Mathf::Deg2Rad * 0.5f, hy = ey * Mathf::Deg2Rad * 0.5f, hz = ez * Mathf::Deg2Rad * 0.5f;
    Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // Turns about z first, then x, then y. eulerAngles takes the matrix apart in this same order,
    // so the two must change together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity;
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    float d = Vector3::Dot(a, b);
    if (d >= SameRotationDot) return identity;
    if (d <= -SameRotationDot) {
        bool alongZ = std::fabs(a.z) > 0.999f;
        return AngleAxis(180.0f, alongZ ? Vector3::right : Vector3::forward);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product with 1 + dot is a multiple of the half-angle quaternion, which saves the
    // trigonometry: x to y gives (0, 0, 1, 1), normalized to a 90 degree turn about z. Near
    // opposite directions this shrinks towards zero length, so that case has to be handled
    // earlier.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(upwards, f).normalized();
    // With upwards parallel to forward, or zero, there is no sideways axis, so the shortest turn
    // from the forward axis is used.
    if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward, f);
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f converted to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root for a component that is large enough to divide by: s is four
    // times that component and stays at about 2 or more. The identity has trace 3, so s = 4 and w
    // = 1; a half turn about y has trace -1 and reaches the third branch with y = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q equal, and the cap at 1 keeps rounding from pushing acos
    // into NaN.
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return d > SameRotationDot ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion e = b;
    // A negative dot means b lies the long way round; its negation is the same rotation by the
    // short way.
    if (d < 0.0f) {
        d = -d;
        e = {-b.x, -b.y, -b.z, -b.w};
    }
    // Close to parallel, within about 3.6 degrees of rotation, sin(theta) is too small to divide
    // by well, and a normalized straight blend is nearly the same.
    if (d > 0.9995f) {
        return Quaternion(a.x + (e.x - a.x) * t, a.y + (e.y - a.y) * t, a.z + (e.z - a.z) * t, a.w + (e.w - a.w) * t)
            .normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    // The weights give constant turning speed: t = 0 yields 1 and 0, t = 1 yields 0 and 1.
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion(a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb).normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // Takes the short way as SlerpUnclamped does, but blends in a straight line, so the turning
    // speed varies slightly with t.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quaternion(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                      a.w + (sign * b.w - a.w) * t)
        .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Also guards the division below. With 90 degrees to go and a limit of 30, t is 1/3; a
    // negative limit gives a negative t and turns away from the target.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz.
    float r12 = 2.0f * (y * z - w * x);
    // Rounding can carry the sine just past 1, where asin would return NaN.
    float sx = Mathf::Clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.9999f) {
        float r02 = 2.0f * (x * z + w * y);
        float r22 = 1.0f - 2.0f * (x * x + y * y);
        float r10 = 2.0f * (x * y + w * z);
        float r11 = 1.0f - 2.0f * (x * x + z * z);
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: z and y turn about the same axis, so z is taken as 0.
        float r20 = 2.0f * (x * z - w * y);
        float r00 = 1.0f - 2.0f * (y * y + z * z);
        ey = std::atan2(-r20, r00);
        ez = 0.0f;
    }
    return {NormalizeDegrees(ex * Mathf::Rad2Deg), NormalizeDegrees(ey * Mathf::Rad2Deg),
            NormalizeDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Epsilon is the smallest positive float, so only a length of exactly zero is caught here.
    if (m < Mathf::Epsilon) return identity;
    return {x / m, y / m, z / m, w / m};
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // Most objects are not turned: the identity (with zero parts of either sign) skips the products
    // where the result is exactly what they would give.
    if (q.IsIdentity() && Quaternion::KeptByIdentity(v)) return v;
    // These are the rotation matrix entries for a unit quaternion; with any other length the
    // result would not be a pure rotation.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    // True for q and -q alike. It is a tolerance test, so equality does not carry over a chain of
    // small differences.
    return std::fabs(Quaternion::Dot(a, b)) > SameRotationDot;
}

} // namespace engine
