/*
 * Turns a fill method, origin, direction and amount into triangles covering the filled part of the
 * unit square. Triangles clamps the amount, answers the empty and full cases early, and otherwise
 * builds one rectangle for a straight fill or picks a Sweep for a radial one. RadialFan makes an
 * angle range of that sweep, splits it at the square's corners and has Exit find the edge points.
 */
#include "engine/backend/ImageFill.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Sweep {
    Vector2 centre;
    // A clockwise fill runs from here towards smaller angles; a counter-clockwise one starts at
    // clockwiseStart - total.
    float clockwiseStart; // degrees, counter-clockwise from +x
    float total;          // degrees
};

// Per fill method, per origin (0..3).
constexpr Sweep Radial90[] = {{{0, 0}, 90, 90}, {{0, 1}, 0, 90}, {{1, 1}, -90, 90}, {{1, 0}, 180, 90}};
constexpr Sweep Radial180[] = {{{0.5f, 0}, 180, 180}, {{0, 0.5f}, 90, 180}, {{0.5f, 1}, 0, 180}, {{1, 0.5f}, -90, 180}};
constexpr Sweep Radial360[] = {
    {{0.5f, 0.5f}, -90, 360}, {{0.5f, 0.5f}, 0, 360}, {{0.5f, 0.5f}, 90, 360}, {{0.5f, 0.5f}, 180, 360}};

void Quad(std::vector<Vector2>& out, Vector2 min, Vector2 max) {
    out.insert(out.end(), {min, {max.x, min.y}, max, min, max, {min.x, max.y}});
}

// Where the ray from `centre` (inside or on the square) at `degrees` leaves the unit square.
Vector2 Exit(Vector2 centre, float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(radians), dy = std::sin(radians);
    float t = Mathf::Infinity;
    // The threshold ignores a component that is zero but for rounding. At 90 degrees from (0, 0),
    // dx can come out slightly negative; -centre.x / dx would then give t = 0 and collapse the
    // point onto the centre.
    if (dx > 1e-6f) t = std::min(t, (1 - centre.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -centre.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - centre.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -centre.y / dy);
    return {Mathf::Clamp01(centre.x + dx * t), Mathf::Clamp01(centre.y + dy * t)};
}

std::vector<Vector2> RadialFan(const Sweep& sweep, bool clockwise, float amount) {
    // The filled angles run from `from` to `to` counter-clockwise.
    const float span = sweep.total * amount;
    // Radial360 from origin 0, clockwise, amount 0.25: from = -90 - 90 = -180 and to = -90. The
    // corner at -135 splits this into two triangles, through (0, 0.5), (0, 0) and (0.5, 0).
    const float from = clockwise ? sweep.clockwiseStart - span : sweep.clockwiseStart - sweep.total;
    const float to = from + span;
    // The boundary is straight between corners, so the fan needs the corners' angles in between.
    std::vector<float> angles{from};
    constexpr Vector2 Corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vector2 corner : Corners) {
        const Vector2 d = corner - sweep.centre;
        // A corner that is the centre itself has no direction.
        if (d.sqrMagnitude() < 1e-12f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        a -= 360 * std::floor((a - from) / 360); // the first turn of this angle after `from`
        // A corner exactly at `from` is already the fan's first angle.
        if (a <= from) a += 360;
        for (; a < to; a += 360)
            angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    angles.push_back(to);
    std::vector<Vector2> out;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        if (angles[i + 1] - angles[i] <= 0) continue;
        out.insert(out.end(), {sweep.centre, Exit(sweep.centre, angles[i]), Exit(sweep.centre, angles[i + 1])});
    }
    return out;
}

} // namespace

const std::vector<Vector2>& ImageFill::Whole() {
    static const std::vector<Vector2> whole = [] {
        std::vector<Vector2> out;
        Quad(out, {0, 0}, {1, 1});
        return out;
    }();
    return whole;
}

std::vector<Vector2> ImageFill::Triangles(FillMethod method, int origin, bool clockwise, float amount) {
    amount = Mathf::Clamp01(amount);
    std::vector<Vector2> out;
    if (amount <= 0) return out;
    if (amount >= 1) return Whole();
    // Wraps out-of-range origins, negative ones too: -1 becomes 3, 5 becomes 1. Straight fills
    // test the raw origin instead.
    const int corner = ((origin % 4) + 4) % 4;
    switch (method) {
    case FillMethod::Horizontal:
        origin == 1 ? Quad(out, {1 - amount, 0}, {1, 1}) : Quad(out, {0, 0}, {amount, 1});
        return out;
    case FillMethod::Vertical:
        origin == 1 ? Quad(out, {0, 1 - amount}, {1, 1}) : Quad(out, {0, 0}, {1, amount});
        return out;
    case FillMethod::Radial90:
        return RadialFan(Radial90[corner], clockwise, amount);
    case FillMethod::Radial180:
        return RadialFan(Radial180[corner], clockwise, amount);
    case FillMethod::Radial360:
        return RadialFan(Radial360[corner], clockwise, amount);
    }
    return out;
}

} // namespace engine
