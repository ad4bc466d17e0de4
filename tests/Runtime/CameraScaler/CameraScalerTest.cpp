/*
 * Checks how the scaler fits an orthographic camera and its managed rectangles to screens of
 * different shapes. `Make` sets the screen, builds a camera and an inactive scaler, fills in its
 * fields and then activates it, which does the first fitting. The tests then read the results from
 * the camera, the rectangles and the scaler's getters. Later changes through the setters fit again
 * and tell the subscribers.
 */
#include "Runtime/CameraScaler/CameraScaler.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>

namespace Runtime_CameraScaler_CameraScalerTest {

namespace {

using KesUtil::CameraScaler::CameraScaler;
using KesUtil::CameraScaler::HorizonalAlign;
using KesUtil::CameraScaler::VerticalAlign;

// A camera and a scaler for the reference 1080 x 1920, made for a given screen.
class CameraScalerTest : public ::testing::Test {
protected:
    // The case tables fill this by position, so the order of the fields matters; fields left out
    // keep the centred defaults.
    struct Setup {
        int width;
        int height;
        VerticalAlign vertical = VerticalAlign::Center;
        HorizonalAlign horizontal = HorizonalAlign::Center;
        bool manageRects = false;
        engine::Vector2 offset{};
        std::optional<engine::Rect> safeArea{};
    };

    // With a reference rectangle, its size is the reference.
    CameraScaler* Make(const Setup& setup, engine::RectTransform* reference = nullptr) {
        // The screen has to be set before the scaler is activated below, because fitting reads it.
        engine::Screen::SetResolution(setup.width, setup.height);
        if (setup.safeArea) engine::Screen::SetSafeArea(*setup.safeArea);
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        camera = eye->AddComponent<engine::Camera>();
        engine::GameObject* object = engine::GameObject::Create("Scaler");
        // Kept inactive while the fields are filled, so the first fitting sees the whole setup.
        object->SetActive(false);
        auto* scaler = object->AddComponent<CameraScaler>();
        scaler->mainCamera = camera;
        scaler->referenceResolution = {1080, 1920};
        scaler->verticalAlign = setup.vertical;
        scaler->horizonalAlign = setup.horizontal;
        scaler->manageFullSizeOffset = setup.offset;
        scaler->referenceTransform = reference;
        // Without this flag the two pointers are not touched: they stay null or still point to an
        // earlier case's rectangles.
        if (setup.manageRects) {
            safeRect = engine::GameObject::CreateRect("Safe")->rectTransform();
            displayRect = engine::GameObject::CreateRect("Display")->rectTransform();
            scaler->manageFullSizeRect.emplace_back(safeRect);
            scaler->manageDisplaySizeRect.emplace_back(displayRect);
        }
        object->SetActive(true);
        return scaler;
    }

    engine::test::TestWorld world;
    engine::Camera* camera = nullptr;
    engine::RectTransform* safeRect = nullptr;
    engine::RectTransform* displayRect = nullptr;
};

TEST_F(CameraScalerTest, TheCameraFitsTheReferenceOnEachScreenShape) {
    using V = VerticalAlign;
    using H = HorizonalAlign;
    struct Case {
        const char* what;
        Setup setup;
        float orthographicSize;
        float xyRate;
        engine::Vector2 camera;
    };
    // The orthographic size is half the visible height in units. At 1080 x 2400 the width fits, so
    // 2400 units are visible and the size is 1200. That is 240 more than the reference's half
    // height of 960, so the camera moves to -240 to make the top edges meet (1200 - 240 = 960).
    // With managed rectangles and an offset of 100, the expected y is 50, half the offset, in
    // place of that shift.
    const Case cases[] = {
        {"taller, centred", {1080, 2400}, 1200, 1, {0, 0}},
        {"taller, top edges meet", {1080, 2400, V::Top}, 1200, 1, {0, -240}},
        {"taller, bottom edges meet", {1080, 2400, V::Bottom}, 1200, 1, {0, 240}},
        {"taller with managed rects and an offset", {1080, 2400, V::Top, H::Center, true, {0, 100}}, 1200, 1, {0, 50}},
        {"wider, centred", {1440, 1920}, 960, 1, {0, 0}},
        {"wider, left edges meet", {1440, 1920, V::Center, H::Left}, 960, 1, {180, 0}},
        {"wider, right edges meet", {1440, 1920, V::Center, H::Right}, 960, 1, {-180, 0}},
        {"wider at half the pixels", {1440 / 2, 1920 / 2, V::Center, H::Left}, 960, 2, {180, 0}},
        {"the reference shape fits the width", {1080, 1920, V::Top}, 960, 1, {0, 0}},
        {"the same shape at twice the pixels", {2160, 3840}, 960, 0.5f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case adds a new camera and scaler to the same world; `camera` points to the newest.
        CameraScaler* scaler = Make(c.setup);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.orthographicSize);
        // Units per pixel: 2 at half the reference's pixels and 0.5 at twice as many.
        EXPECT_FLOAT_EQ(scaler->XYRate(), c.xyRate);
        EXPECT_NEAR(camera->transform()->position().x, c.camera.x, 1e-3f);
        EXPECT_NEAR(camera->transform()->position().y, c.camera.y, 1e-3f);
        EXPECT_EQ(camera->transform()->position().z, -10);
        EXPECT_EQ(CameraScaler::Instance(), scaler) << "the scaler made last";
    }
}

// The managed rectangles take the safe area's size and the display's size in reference units; the
// safe area's position is not used.
TEST_F(CameraScalerTest, ManagedRectanglesTakeTheSafeAreaAndTheDisplay) {
    struct Case {
        const char* what;
        Setup setup;
        engine::Vector2 safe;
        engine::Vector2 display;
    };
    // Sizes are pixels times units per pixel. With twice the pixels, a safe area 3600 high gives
    // 3600 x 0.5 = 1800 and the display 3840 x 0.5 = 1920. The offset is added to the safe size
    // only: 2200 + 100 = 2300, while the display stays at 2400.
    const Case cases[] = {
        {"notched tall phone",
         {1080, 2400, VerticalAlign::Center, HorizonalAlign::Center, true, {}, engine::Rect(0, 80, 1080, 2200)},
         {1080, 2200},
         {1080, 2400}},
        {"with an offset",
         {1080, 2400, VerticalAlign::Center, HorizonalAlign::Center, true, {0, 100}, engine::Rect(0, 80, 1080, 2200)},
         {1080, 2300},
         {1080, 2400}},
        {"wide tablet with side insets",
         {1440, 1920, VerticalAlign::Center, HorizonalAlign::Center, true, {}, engine::Rect(60, 0, 1320, 1920)},
         {1320, 1920},
         {1440, 1920}},
        {"twice the pixels",
         {2160, 3840, VerticalAlign::Center, HorizonalAlign::Center, true, {}, engine::Rect(0, 120, 2160, 3600)},
         {1080, 1800},
         {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraScaler* scaler = Make(c.setup);
        EXPECT_EQ(safeRect->sizeDelta(), c.safe);
        EXPECT_EQ(displayRect->sizeDelta(), c.display);
        EXPECT_EQ(scaler->SafeAreaResolution(), c.safe);
        // The full resolution follows the safe area with its offset, not the display.
        EXPECT_EQ(scaler->FullResolution(), c.safe);
        EXPECT_EQ(scaler->DisplayAreaResolution(), c.display);
        EXPECT_EQ(scaler->CalculatedSafeAreaResolution(), c.safe);
    }
}

TEST_F(CameraScalerTest, AReferenceRectangleGivesTheReference) {
    engine::RectTransform* reference = engine::GameObject::CreateRect("Reference")->rectTransform();
    // Set before `Make`, and it wins over the 1080 x 1920 that `Make` puts into the scaler.
    reference->SetSizeDelta({720, 1280});
    CameraScaler* scaler = Make({1080, 2400}, reference);
    EXPECT_EQ(scaler->ReferenceResolution(), engine::Vector2(720, 1280));
    // The size is half of those 1600 units.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 800) << "720 wide fills 1080 pixels: 2400 pixels are 1600 units";

    engine::LogCapture log;
    // The echo is off only around the warning this step expects; the capture still counts it.
    engine::Debug::SetEcho(false);
    // Makes one rectangle both the source of the reference and a managed target, so a fitting
    // would overwrite its own input. The scaler warns and changes neither the camera nor the
    // rectangle.
    scaler->manageFullSizeRect.emplace_back(reference);
    scaler->SetReferenceResolution({1080, 1920});
    engine::Debug::SetEcho(true);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[CameraScaler] Set referenceTransform != manageFullSizeRect"), 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 800) << "left as it was";
    EXPECT_EQ(reference->sizeDelta(), engine::Vector2(720, 1280));
}

TEST_F(CameraScalerTest, ScreenSizeSubscribersHearOfEveryFitting) {
    CameraScaler* scaler = Make({1080, 2400});
    int now = 0;
    int later = 0;
    // With true the callback also runs once at the moment of subscribing, so `now` starts at 1;
    // with false it waits for the next fitting.
    scaler->SubscribeChangedScreenSize([&] { ++now; }, true);
    const int id = scaler->SubscribeChangedScreenSize([&] { ++later; }, false);
    EXPECT_EQ(now, 1);
    EXPECT_EQ(later, 0);
    // Both callbacks hear this fitting: 720 units across 1080 pixels makes 1600 units of height,
    // hence the size of 800 below.
    scaler->SetReferenceResolution({720, 1280});
    EXPECT_EQ(now, 2);
    EXPECT_EQ(later, 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 800);
    scaler->UnsubscribeChangedScreenSize(id);
    // Changing the offset fits again too. The remaining subscriber is told, while the one removed
    // by its id stays at 1.
    scaler->SetManageFullSizeOffset({0, 40});
    EXPECT_EQ(now, 3);
    EXPECT_EQ(later, 1);
}

} // namespace

} // namespace Runtime_CameraScaler_CameraScalerTest
