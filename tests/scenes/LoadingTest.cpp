/*
 * Changes from one plain scene to another through SceneSystem and follows the loading overlay as
 * it darkens: half opaque after thirty steps, then black, with a picture of both states. The
 * fixture registers the two scenes with the same builder and loads the first, so that the change
 * has a scene to leave.
 */
#include "ui/UiTest.h"

#include "engine/backend/Screenshot.h"
#include "engine/core/SceneManager.h"
#include "ui/SceneChange.h"
#include "ui/SceneSystem.h"

#include <cstdlib>
#include <filesystem>

namespace scenes_LoadingTest {

namespace {

using engine::GameObject;
using engine::SceneManager;

// A lobby-like scene to change away from: a coloured screen with a title.
void BuildSample(engine::Scene&) {
    GameObject* canvas = UiKit::Canvas("SampleCanvas", 0);
    UiKit::Image(UiKit::Fill("Background", canvas->transform()), {0.2f, 0.45f, 0.7f, 1.0f});
    UiKit::Label(UiKit::Rect("Title", canvas->transform(), {0.0f, 600.0f}, {900.0f, 200.0f}), "LOBBY", 120);
}

class LoadingTest : public ui::test::UiTest {
protected:
    LoadingTest() {
        SceneManager::RegisterScene("Sample", BuildSample);
        SceneManager::RegisterScene("Next", BuildSample);
        SceneManager::LoadScene("Sample");
        world.Step();
    }
};

TEST_F(LoadingTest, TheOverlayHasItsFadeImageAboveEverythingAndDarkensTheScreen) {
    SceneSystem::Instance().ChangeScene("Next");
    // The fade image is looked up right after this, so the test stops here if the overlay's scene
    // is not loaded within ten steps.
    ASSERT_TRUE(world.StepUntil([] { return SceneManager::GetSceneByName("Loading").isLoaded(); }, 10));
    GameObject* fade = GameObject::Find("FadeImage");
    ASSERT_NE(fade, nullptr);
    auto* change = fade->GetComponentInParent<SceneChange>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->fadeImage.get(), fade->GetComponent<engine::Image>());
    EXPECT_TRUE(change->fadeImage->raycastTarget) << "taps are blocked during the change";
    world.Step(30);
    const char* folder = std::getenv("GAME_SCREENSHOT_DIR");
    const std::filesystem::path pictures = folder ? std::filesystem::path(folder) : world.persistentPath();
    // An alpha from 0.45 to 0.55 passes. At an even pace the other half would take about thirty
    // more steps, and the wait below allows forty.
    EXPECT_NEAR(change->fadeImage->color.a, 0.5f, 0.05f);
    EXPECT_TRUE(engine::Screenshot((pictures / "Loading_half.png").string()));
    ASSERT_TRUE(world.StepUntil([&] { return change->fadeImage->color == engine::Color::black; }, 40));
    EXPECT_TRUE(engine::Screenshot((pictures / "Loading_black.png").string()));
}

} // namespace

} // namespace scenes_LoadingTest
