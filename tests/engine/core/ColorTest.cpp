/*
 * Checks the small value types for colours, rectangles and boxes at their edges: rounding to
 * bytes, and which borders count as inside.
 */
#include "engine/core/Color.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color32.h"
#include "engine/core/Rect.h"

#include <gtest/gtest.h>

namespace engine_core_ColorTest {

using namespace engine;

TEST(Color, ByteConversionClampsAndRoundsHalvesToEven) {
    struct Case {
        float channel;
        int byte;
    };
    // 0.5 * 255 = 127.5 -> 128 (even); 1.5/255 * 255 = 1.5 -> 2.
    const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {2.0f, 255}, {-1.0f, 0}, {0.5f, 128}, {0.1f, 26}};
    // 0.1 gives 25.5, which goes to the even 26; values outside 0 to 1 are clamped first.
    for (const Case& c : cases)
        EXPECT_EQ(Color32(Color(c.channel, 0, 0, 1)).r, c.byte) << c.channel;
    Color back = Color32(255, 0, 51, 255);
    EXPECT_TRUE(back == Color(1.0f, 0.0f, 0.2f, 1.0f));
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Scaling by a number scales alpha too.
    EXPECT_TRUE(Color::white * 0.5f == Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(Color::red * Color(0.5f, 1, 1, 1) == Color(0.5f, 0, 0, 1));
    EXPECT_EQ(Color::clear.a, 0.0f);
}

TEST(Rect, EdgesAndContains) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));
    // The far edge, 10 + 30 = 40, is outside, so rectangles that only touch there do not overlap.
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_TRUE(r.Overlaps(Rect(35, 55, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 10, 10)));
}

TEST(Bounds, ClosestPointAndContains) {
    // Made from centre and size, so it spans -1 to 1 in x and y.
    Bounds b({0, 0, 0}, {2, 2, 0});
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, 0}), Vector3(1, 0.5f, 0));
    EXPECT_EQ(b.ClosestPoint({0.2f, 0.3f, 0}), Vector3(0.2f, 0.3f, 0));
    EXPECT_TRUE(b.Contains({1, 1, 0}));
    // The other box spans 1 to 3 in x; unlike rectangles, boxes that only touch do intersect.
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 0})));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.max(), Vector3(3, 1, 0));
}

} // namespace engine_core_ColorTest
