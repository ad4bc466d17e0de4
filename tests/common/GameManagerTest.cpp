/*
 * Checks that a GameManager outlives scene loads and that duplicates remove themselves. SetUp()
 * registers small scenes whose builders create one, two or no managers, and Load() switches
 * between them. The tests then count the live instances and compare identities.
 */
#include "common/GameManager.h"

#include "engine/core/SceneManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace common_GameManagerTest {

namespace {

using engine::GameObject;
using engine::SceneManager;

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterScene("Intro",
                                    [](engine::Scene&) { GameObject::Create("GM")->AddComponent<GameManager>(); });
        SceneManager::RegisterScene("Twins", [](engine::Scene&) {
            GameObject::Create("GM1")->AddComponent<GameManager>();
            GameObject::Create("GM2")->AddComponent<GameManager>();
        });
        SceneManager::RegisterScene("Empty", [](engine::Scene&) { GameObject::Create("Ground"); });
    }

    void Load(const std::string& scene) {
        SceneManager::LoadScene(scene);
        // The load gets one frame to take effect before the caller looks at the result.
        world.Step();
    }

    static std::size_t Count() { return engine::FindObjectsOfType<GameManager>().size(); }

    engine::test::TestWorld world;
};

TEST_F(GameManagerTest, TheFirstInstanceSurvivesSceneLoads) {
    Load("Intro");
    // The Ref can be tested after the load: it turns false if its object has been destroyed.
    engine::Ref<GameManager> first(engine::FindObjectOfType<GameManager>());
    ASSERT_TRUE(first);
    Load("Empty");
    EXPECT_TRUE(first);
    EXPECT_EQ(Count(), 1u);
}

TEST_F(GameManagerTest, ReloadingItsSceneLeavesExactlyOne) {
    Load("Intro");
    engine::Ref<GameManager> first(engine::FindObjectOfType<GameManager>());
    Load("Intro");
    // The reloaded scene builds a second manager; the extra frame lets its removal finish before
    // counting.
    world.Step();
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(engine::FindObjectOfType<GameManager>(), first.get());
}

// With two managers made in the same load neither counts as the first, so none is left.
TEST_F(GameManagerTest, TwinsCreatedTogetherBothRemoveThemselves) {
    Load("Twins");
    world.Step();
    EXPECT_EQ(Count(), 0u);
}

} // namespace

} // namespace common_GameManagerTest
