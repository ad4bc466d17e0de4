/*
 * Checks the speed of the turning loading mark at normal and at half time scale.
 */
#include "WidgetTest.h"

#include "Runtime/UI/CircleLoading.h"
#include "engine/core/Time.h"

#include <cmath>

namespace Runtime_UI_CircleLoadingTest {

using KesUtil::UI::CircleLoading;

namespace {

using CircleLoadingTest = WidgetTest;

TEST_F(CircleLoadingTest, TurnsTwoHundredDegreesPerSecondOfFrameTime) {
    engine::GameObject* mark = test_canvas::Rect("Loading", canvas, {0, 0}, {100, 100});
    mark->AddComponent<CircleLoading>();
    // Thirty steps are half a second, so 200 degrees per second give 100; at half scale the next
    // thirty add only 50.
    world.Step(30);
    EXPECT_NEAR(mark->transform()->localEulerAngles().z, 100, 0.01f) << "about its own z, a positive angle";
    engine::Time::SetTimeScale(0.5f);
    world.Step(30);
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(mark->transform()->localEulerAngles().z, 150, 0.01f) << "frame time is scaled";
}

} // namespace

} // namespace Runtime_UI_CircleLoadingTest
