/*
 * Turns a shape, a centre, a count and a spacing into a list of spawn points. The public method
 * loops over the positions and asks a pure helper for each one's offset from the centre. The
 * random shape bypasses that helper and draws absolute points, so it ignores both centre and
 * spacing. No state is kept between calls.
 */
#include "battle/enemy/EnemyFormation.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

#include <cmath>

namespace {

// Where the Rand shape scatters its points: across the field, above the top of the screen.
constexpr float RandMinX = -5.0f;
constexpr float RandMaxX = 5.0f;
constexpr float RandMinY = 10.0f;
constexpr float RandMaxY = 14.0f;

// The arms of the V shapes: the middle position (count / 2) on the centre, g steps out on each side.
engine::Vector2 VArm(int i, int count, float spacing) {
    // With 5 positions and spacing 1, position 0 lies at (-2, 2), 2 at (0, 0) and 4 at (2, 2). An
    // even count is lopsided: of 4 positions two go left and one right.
    const int h = count / 2;
    const float g = static_cast<float>(std::abs(i - h));
    const float side = i < h ? -1.0f : (i > h ? 1.0f : 0.0f);
    return {side * g * spacing, g * spacing};
}

// The offset of position i from the centre.
engine::Vector2 Offset(FormationType type, int i, int count, float spacing) {
    // The middle of the row, fractional for even counts: 4 positions give 1.5, so Line and Wedge
    // stay symmetric where the V arms do not.
    const float c = static_cast<float>(count - 1) * 0.5f;
    const float fi = static_cast<float>(i);
    switch (type) {
    case FormationType::Line:
        return {(fi - c) * spacing, 0.0f};
    case FormationType::InvertedV: {
        const engine::Vector2 arm = VArm(i, count, spacing);
        return {arm.x, -arm.y};
    }
    case FormationType::V:
        return VArm(i, count, spacing);
    case FormationType::Wedge:
        return {(fi - c) * spacing, -std::abs(fi - c) * spacing};
    case FormationType::Circle: {
        // Positions share a full turn evenly: with 4, position 1 is at 90 degrees. The radius is
        // the spacing itself, so larger counts crowd closer together.
        const float a = 360.0f / static_cast<float>(count) * fi * (engine::Mathf::PI / 180.0f);
        return {std::cos(a) * spacing, std::sin(a) * spacing};
    }
    case FormationType::Grid: {
        // The smallest square side that holds the count, then only as many rows as needed: 10
        // positions give 4 columns and 3 rows, with position 9 in row 2, column 1.
        const int d = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        const int r = (count + d - 1) / d;
        const int row = i / d, col = i % d;
        // Even positions sit 0.1 higher, which breaks up the straight rows.
        const float e = i % 2 == 0 ? 0.1f : 0.0f;
        return {(static_cast<float>(col) - static_cast<float>(d - 1) * 0.5f) * spacing,
                e - (static_cast<float>(row) - static_cast<float>(r - 1) * 0.5f) * spacing};
    }
    case FormationType::Spiral: {
        // Each position moves half a spacing outwards and half a radian round, starting at the
        // centre.
        const float radius = fi * spacing * 0.5f;
        return {radius * std::cos(fi * 0.5f), radius * std::sin(fi * 0.5f)};
    }
    case FormationType::Heart: {
        const float t = fi * 6.2831855f / static_cast<float>(count);
        const float s = std::sin(t);
        // The factors make the heart's half width 0.8 of the spacing, whatever the count.
        return {spacing * 0.05f * 16.0f * s * s * s,
                spacing * 0.05f *
                    (13.0f * std::cos(t) - 5.0f * std::cos(2.0f * t) - 2.0f * std::cos(3.0f * t) - std::cos(4.0f * t))};
    }
    case FormationType::SineWave: {
        const float u = (fi - c) * spacing;
        return {u, std::sin(u * 0.5f) * spacing};
    }
    case FormationType::CustomCurve: {
        // The curve is spread over count - 1 steps; a single unit stands at its middle.
        const float t = count > 1 ? fi / static_cast<float>(count - 1) : 0.5f;
        // Maps t from 0..1 to a span centred on zero: 5 positions with spacing 1 run from -2.5 to
        // 2.5.
        const float u = (-1.0f + 2.0f * engine::Mathf::Clamp01(t)) * spacing * static_cast<float>(count) * 0.5f;
        const float k = u * 0.1f;
        return {u, k * k * k - u};
    }
    default:
        return {};
    }
}

} // namespace

std::vector<engine::Vector3> EnemyFormation::GetFormationPositions(FormationType type, engine::Vector3 center,
                                                                   int count, float spacing) {
    std::vector<engine::Vector3> positions;
    if (count <= 0) return positions;
    positions.reserve(static_cast<std::size_t>(count));
    // A range test, so it relies on Line being the first and Rand the last shape in the enum.
    const bool known = type >= FormationType::Line && type <= FormationType::Rand;
    for (int i = 0; i < count; ++i) {
        if (!known) {
            positions.emplace_back();
        } else if (type == FormationType::Rand) {
            const float x = engine::Random::Range(RandMinX, RandMaxX);
            const float y = engine::Random::Range(RandMinY, RandMaxY);
            positions.emplace_back(x, y, 0.0f);
        } else {
            const engine::Vector2 offset = Offset(type, i, count, spacing);
            positions.emplace_back(center.x + offset.x, center.y + offset.y, center.z);
        }
    }
    return positions;
}
