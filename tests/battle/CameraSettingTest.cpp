/*
 * Checks how the battle camera fits the field to the screen, zooms for a dash and shakes on a
 * fall. Each test places a tagged main camera with its setting component, steps the world by whole
 * frames and compares the component's fields with the camera's real size and position. The
 * screen's resolution is global state, so the fixture resets it after each test.
 */
#include "BattleTest.h"

#include "battle/field/CameraSetting.h"
#include "engine/render/Screen.h"

namespace battle_CameraSettingTest {

namespace {

using battle::test::BattleTest;
using engine::GameObject;

constexpr float Frame = engine::test::TestWorld::FrameStep;

class CameraSettingTest : public BattleTest {
protected:
    ~CameraSettingTest() override { engine::Screen::Reset(); }

    CameraSetting& Place() {
        GameObject* object = GameObject::Create("Main Camera");
        object->tag = "MainCamera";
        object->AddComponent<engine::Camera>();
        auto* setting = object->AddComponent<CameraSetting>();
        // The tests read the fitted size and position only after this first frame.
        world.Step();
        return *setting;
    }
    static float Size(const CameraSetting& setting) { return setting._camera->orthographicSize; }
    static engine::Vector3 At(const CameraSetting& setting) { return setting._camera->transform()->position(); }
};

TEST_F(CameraSettingTest, TheCameraShowsTheSameFieldWidthOnEveryScreen) {
    struct Case {
        int width;
        int height;
    };
    for (const Case& c : {Case{1080, 1920}, Case{1080, 2340}, Case{1440, 2560}, Case{750, 1334}, Case{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        CameraSetting& setting = Place();
        const float s = Size(setting);
        // The view is 2s high, so its width is 2s times width over height. On 1080 x 1920 a width
        // of 9.995 gives s = 9.995 x 1920 / 2160, about 8.884.
        EXPECT_NEAR(2.0f * s * static_cast<float>(c.width) / static_cast<float>(c.height), 9.995f, 1e-4f);
        // World y -5 then lies s / 2 above the lower edge, a quarter of the view's height whatever
        // s is.
        EXPECT_NEAR(At(setting).y, s * 0.5f - 5.0f, 1e-5f) << "the field's bottom stays in the same place";
        EXPECT_FLOAT_EQ(setting.dashOrthographicSize, s * 0.9f);
        EXPECT_FLOAT_EQ(At(setting).z, -10.0f);
        // The old camera goes, with a frame stepped, before the next case places another object
        // tagged MainCamera.
        engine::Destroy(setting.gameObject());
        world.Step();
    }
}

TEST_F(CameraSettingTest, OnThePortraitReferenceTheCameraSitsAt8884AndDashesTo7996) {
    CameraSetting& setting = Place();
    EXPECT_NEAR(Size(setting), 8.884f, 1e-3f);
    EXPECT_NEAR(At(setting).y, -0.558f, 1e-3f);
    EXPECT_NEAR(setting.dashOrthographicSize, 7.996f, 1e-3f);
    EXPECT_NEAR(setting.dashOrthographicSizePosition.y, 7.996f * 0.5f - 5.0f, 1e-3f);
    EXPECT_EQ(setting.originPosition, At(setting));
    EXPECT_FLOAT_EQ(setting.shakeAmount, 0.05f);

    setting.SetDashCamera(true);
    world.Step(6);
    EXPECT_FLOAT_EQ(Size(setting), setting.dashOrthographicSize) << "a zoom takes a tenth of a second";
    EXPECT_EQ(At(setting), setting.dashOrthographicSizePosition);
}

TEST_F(CameraSettingTest, ADashEndedWithinFiftyMillisecondsLeavesTheNormalView) {
    CameraSetting& setting = Place();
    setting.SetDashCamera(true);
    // Three frames are half of the six a zoom takes, so the zoom back starts while the zoom in is
    // still under way.
    world.Step(3);
    EXPECT_LT(Size(setting), setting.orthographicSize);
    setting.SetDashCamera(false);
    world.Step(10);
    EXPECT_FLOAT_EQ(Size(setting), setting.orthographicSize);
    EXPECT_EQ(At(setting), setting.orthographicSizePosition);
    EXPECT_FALSE(setting.zoomRoutine.IsRunning());
}

TEST_F(CameraSettingTest, AFallShakeJittersForHalfASecondAndSettlesBackWithinOne) {
    CameraSetting& setting = Place();
    const engine::Vector3 rest = setting.originPosition;
    setting.SetShake(0.4f, 0.2f);
    world.Step(3);
    EXPECT_NE(setting.transform()->position(), rest);
    EXPECT_EQ(setting.transform()->position().x, rest.x) << "the shake runs along the camera's up";
    ASSERT_TRUE(world.StepUntil([&] { return setting.shakeOn == 2; }, 60));
    // The frame count includes the frame stepped in Place, not just those of the shake, hence the
    // two frames on top of the half second.
    EXPECT_NEAR(static_cast<float>(engine::Time::frameCount()) * Frame, 0.5f + 2.0f * Frame, 3.0f * Frame);
    ASSERT_TRUE(world.StepUntil([&] { return setting.shakeOn == 0; }, 62));
    EXPECT_EQ(setting.transform()->position(), rest);
}

TEST_F(CameraSettingTest, TheSquadsLineIsRecordedOnceTheCameraShowsIt) {
    CameraSetting& setting = Place();
    world.Step(2);
    const engine::Vector3 expected = engine::Camera::main()->WorldToScreenPoint(CameraSetting::UnitStartWorldPoint);
    // A point above the screen's lower edge shows that the next comparison is not between two zero
    // vectors.
    EXPECT_GT(expected.y, 0.0f);
    EXPECT_EQ(setting.unitStartWorldScreenPositions, expected);
    EXPECT_EQ(setting.ScreenSize, (engine::Vector3{1080.0f, 1920.0f, 0.0f}));
}

} // namespace

} // namespace battle_CameraSettingTest
