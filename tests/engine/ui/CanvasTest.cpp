/*
 * Checks the way between screen pixels and canvas units: the scale factor for several resolutions,
 * and the conversion of a screen point into world and local points of a rectangle. Each case or
 * test gets its own UiScene, and the canvas size is read only after a step has applied the new
 * resolution.
 */
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"

#include "UiScene.h"

#include <gtest/gtest.h>

namespace engine::engine_ui_CanvasTest {
namespace {

TEST(CanvasScaler, FactorFollowsTheScreenAgainstTheReference) {
    struct Case {
        int width, height;
        float match;
        float factor;
    };
    // Match 0 follows the width and match 1 the height, against a reference of 1080 by 1920. At
    // 2160 by 1920 the ratios are 2 and 1, and match 0.5 gives their geometric mean, sqrt(2 * 1) =
    // 1.414, not the average 1.5.
    const Case cases[] = {
        {1080, 1920, 0, 1},
        {540, 960, 0, 0.5f},
        {2160, 1920, 0, 2},
        {2160, 1920, 1, 1},
        {2160, 1920, 0.5f, 1.41421356f},
    };
    for (const Case& c : cases) {
        test::UiScene scene;
        Screen::SetResolution(c.width, c.height);
        auto* scaler = scene.canvasObject->GetComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ScaleFactor(), c.factor, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
        scene.world.Step();
        const Rect r = scene.canvasObject->rectTransform()->rect();
        EXPECT_NEAR(r.width * c.factor, static_cast<float>(c.width), 1e-2f) << "the canvas fills the screen";
        EXPECT_NEAR(r.height * c.factor, static_cast<float>(c.height), 1e-2f);
    }
}

TEST(RectTransformUtility, WorldPointInRectangleGivesZeroOnFailure) {
    test::UiScene scene;
    GameObject* panel = scene.Rect("Panel", {0, 0}, {200, 200});
    Vector3 world{1, 2, 3};
    EXPECT_TRUE(
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*panel->rectTransform(), {600, 900}, nullptr, world));
    EXPECT_EQ(world, Vector3(600, 900, 0));
    Vector2 local;
    EXPECT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel->rectTransform(), {600, 900}, nullptr, local));
    // The panel's centre is at (540, 960) on the screen, so the point lies 60 to the right and 60
    // below.
    EXPECT_EQ(local, Vector2(60, -60));
    panel->transform()->SetEulerAngles({0, 90, 0});
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*panel->rectTransform(), {600, 900}, nullptr, world))
        << "seen edge-on";
    // The variable still held (600, 900, 0) from the first call, so zero shows that a failed call
    // overwrites its output.
    EXPECT_EQ(world, Vector3::zero);
}

} // namespace
} // namespace engine::engine_ui_CanvasTest
