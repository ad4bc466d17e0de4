/*
 * Checks how a screen of fixed size is scaled and centred on a target of another shape, and how
 * large a window for it may be. Points are mapped to the target and back; the screen counts y
 * upwards and the target downwards.
 */
#include "engine/backend/ScreenMapping.h"

#include <gtest/gtest.h>

namespace engine::engine_backend_ScreenMappingTest {
namespace {

TEST(ScreenMapping, TheScreenFitsWholeAndCentredWithBars) {
    struct Case {
        const char* what;
        Vector2 target;
        Vector2 offset;
        float scale;
    };
    // For 1000 x 960 the height decides: 960 / 1920 = 0.5 is below 1000 / 1080. The picture is 540
    // wide, which leaves (1000 - 540) / 2 = 230 on each side.
    const Case cases[] = {
        {"same aspect, half size", {540, 960}, {0, 0}, 0.5f},
        {"wider: bars left and right", {1000, 960}, {230, 0}, 0.5f},
        {"taller: bars above and below", {540, 1200}, {0, 120}, 0.5f},
    };
    for (const Case& c : cases) {
        const ScreenMapping m({1080, 1920}, c.target);
        EXPECT_EQ(m.offset().x, c.offset.x) << c.what;
        EXPECT_EQ(m.offset().y, c.offset.y) << c.what;
        EXPECT_EQ(m.pixelScale(), c.scale) << c.what;
        // The screen's bottom left is the picture's lower left corner; the mapping goes both ways.
        const Vector2 corner = m.ScreenToTarget({0, 0});
        EXPECT_EQ(corner.x, c.offset.x) << c.what;
        EXPECT_EQ(corner.y, c.offset.y + 960) << c.what;
        const Vector2 back = m.TargetToScreen(m.ScreenToTarget({300, 700}));
        EXPECT_NEAR(back.x, 300, 1e-3f) << c.what;
        EXPECT_NEAR(back.y, 700, 1e-3f) << c.what;
    }
}

TEST(ScreenMapping, TheWindowFitsTheDisplayAndNeverGrowsBeyondTheScreen) {
    // The height limits the window again, 960 / 1920 = 0.5. On the 4000 x 4000 display the scale
    // stops at 1.
    const Vector2 small = ScreenMapping::FitWindow({1080, 1920}, {1800, 960});
    EXPECT_EQ(small.x, 540);
    EXPECT_EQ(small.y, 960);
    const Vector2 large = ScreenMapping::FitWindow({1080, 1920}, {4000, 4000});
    EXPECT_EQ(large.x, 1080);
    EXPECT_EQ(large.y, 1920);
}

} // namespace
} // namespace engine::engine_backend_ScreenMappingTest
