/*
 * Loads the demo scene and checks its four buttons by name, position and caption, and that each
 * caption fits. It then clicks the first button and looks in the log for the demo's answer, which
 * proves that the click reached the demo, and ends with a picture.
 */
#include "scenes/VestaPatchDemo.h"

#include "VestaPatch/DemoTester.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace scenes_VestaPatchDemoTest {

namespace {

using engine::GameObject;

TEST(VestaPatchDemo, TheDemoSceneHasItsFourButtonsAtTheirRectanglesAndTheyReachTheDemo) {
    engine::test::TestWorld world;
    RegisterVestaPatchDemo();
    engine::SceneManager::LoadScene("VestaPatchDemo");
    world.Step(2);
    ASSERT_NE(engine::FindObjectOfType<Orin::VestaPatch::DemoTester>(), nullptr);

    struct Case {
        const char* name;
        const char* label;
        engine::Vector2 centre;
    };
    // Centres in layout units from the top left corner: one column at x 80, with rows 90 apart.
    const Case cases[] = {
        {"LoadBundleBtn", "Load Bundle", {80.0f, 90.0f}},
        {"UnloadBundleBtn", "Unload Bundle", {80.0f, 180.0f}},
        {"LoadSceneBtn", "Load Scene", {80.0f, 270.0f}},
        {"UnloadSceneBtn", "Unload Scene", {80.0f, 360.0f}},
    };
    // Screen points count up from the bottom; the layout counts down from the top.
    const float height = 1920.0f;
    for (const Case& c : cases) {
        GameObject* button = GameObject::Find(c.name);
        ASSERT_NE(button, nullptr) << c.name;
        const engine::Vector2 centre = engine::test::UiDriver::ScreenPoint(*button);
        EXPECT_NEAR(centre.x, c.centre.x, 0.5f) << c.name;
        // Turns the screen's y around before comparing: a button 90 below the top has its centre
        // at 1830 on a screen 1920 high.
        EXPECT_NEAR(height - centre.y, c.centre.y, 0.5f) << c.name;
        auto* label = button->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(label->text, c.label);
        EXPECT_LE(label->preferredWidth(), 150.0f) << c.label << " fits its button";
    }

    // Capture starts after the layout checks, so a message logged while the scene was loading
    // cannot satisfy the check below.
    engine::LogCapture log;
    world.Click("LoadBundleBtn");
    world.Step(2);
    EXPECT_TRUE(log.Contains("Do you forget to patch?")) << "the button reached the demo, which asked the loader";

    const char* folder = std::getenv("GAME_SCREENSHOT_DIR");
    const std::filesystem::path pictures = folder ? std::filesystem::path(folder) : world.persistentPath();
    EXPECT_TRUE(engine::Screenshot((pictures / "VestaPatchDemo.png").string()));
}

} // namespace

} // namespace scenes_VestaPatchDemoTest
