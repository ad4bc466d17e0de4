#pragma once

#include "engine/core/Vector3.h"

#include <bit>
#include <cstdint>

namespace engine {

// A rotation. Euler angles are in degrees and apply about z, then x, then y (the engine's order).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // The shortest rotation turning `from` into `to`. Exactly opposite vectors turn 180 degrees about z
    // (about x when they lie along z, where a turn about z would not move them).
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    // Whether sums and products with zeros and ones (the identity turn, a unit scale, a move by a
    // zero) give the vector back bit for bit: every part finite and none -0 (-0 + +0 is +0, and an
    // infinity times zero is NaN).
    static bool KeptByIdentity(const Vector3& v) {
        return KeptByIdentity(v.x) && KeptByIdentity(v.y) && KeptByIdentity(v.z);
    }
    static bool KeptByIdentity(float c) {
        const auto bits = std::bit_cast<std::uint32_t>(c);
        return (bits & 0x7f800000u) != 0x7f800000u && bits != 0x80000000u;
    }
    // Exactly the identity, with zero parts of either sign.
    bool IsIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

Quaternion operator*(const Quaternion& a, const Quaternion& b);
Vector3 operator*(const Quaternion& q, const Vector3& v);
// Rotations are equal when their dot product is within 1e-6 of 1 (q and -q are the same rotation).
bool operator==(const Quaternion& a, const Quaternion& b);
inline bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

} // namespace engine
