/*
 * Checks the screen size and safe area used without a window, the conversion between screen pixels
 * and world units of an orthographic camera, and the choice of the main camera. MakeCamera puts a
 * tagged camera of a given size at a given position in the test's world.
 */
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::engine_render_CameraTest {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Camera* MakeCamera(const char* name, const char* tag, Vector3 at, float size) {
        GameObject* o = GameObject::Create(name);
        o->tag = tag;
        o->transform()->SetPosition(at);
        auto* camera = o->AddComponent<Camera>();
        camera->orthographicSize = size;
        return camera;
    }
    test::TestWorld world;
};

TEST_F(CameraTest, HeadlessScreenIsPortraitAndWhollySafe) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
    Screen::SetSafeArea({0, 100, 1080, 1720});
    EXPECT_EQ(Screen::safeArea(), Rect(0, 100, 1080, 1720));
}

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    Camera* camera = MakeCamera("Main", "MainCamera", {1, -5, -10}, 16);
    // 16 world units above and below the centre over 1920 pixels: 60 pixels per unit.
    struct Case {
        Vector3 screen, world;
    };
    // The width of 1080 pixels at 60 per unit is 18 units, 9 to each side of the camera. Screen z
    // is the distance in front of the camera: with the camera at z -10, 10 lands on 0 and 0 on the
    // camera's own plane.
    const Case cases[] = {
        {{540, 960, 10}, {1, -5, 0}},
        {{0, 0, 10}, {1 - 9, -5 - 16, 0}},
        {{1080, 1920, 10}, {1 + 9, -5 + 16, 0}},
        {{600, 1020, 0}, {2, -4, -10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(camera->ScreenToWorldPoint(c.screen), c.world);
        EXPECT_EQ(camera->WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    // An enabled camera with another tag, created first, must not be taken as the main one.
    MakeCamera("Ui", "Untagged", {}, 5);
    Camera* main = MakeCamera("Main", "MainCamera", {}, 5);
    EXPECT_EQ(Camera::main(), main);
    main->gameObject()->SetActive(false);
    // Hiding the tagged camera leaves none; the search does not fall back to "Ui".
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
} // namespace engine::engine_render_CameraTest
