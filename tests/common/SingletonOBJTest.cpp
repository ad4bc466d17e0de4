/*
 * Checks how SingletonOBJ finds or makes its component: an active one in a loaded scene is used,
 * otherwise a new object is created. The fixture registers three scenes, each test loads the ones
 * it needs, and the wave value tells which component came back: 4 or 9 from a scene, 0 from a
 * newly made one.
 */
#include "common/SingletonOBJ.h"

#include "engine/core/SceneManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace common_SingletonOBJTest {

namespace {

class EnemyManager : public SingletonOBJ<EnemyManager> {
public:
    int wave = 0;
};

using engine::GameObject;
using engine::SceneManager;

class SingletonOBJTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterScene("Empty", [](engine::Scene&) { GameObject::Create("Ground"); });
        SceneManager::RegisterScene("WithManager", [](engine::Scene&) {
            GameObject::Create("Managers")->AddComponent<EnemyManager>()->wave = 4;
        });
        SceneManager::RegisterScene("WithInactiveManager", [](engine::Scene&) {
            GameObject* holder = GameObject::Create("Managers");
            holder->AddComponent<EnemyManager>()->wave = 9;
            holder->SetActive(false);
        });
    }

    // Steps one frame after the load, so the tests look for the instance only once the scene is in
    // place.
    void Load(const std::string& scene) {
        SceneManager::LoadScene(scene);
        world.Step();
    }

    engine::test::TestWorld world;
};

TEST_F(SingletonOBJTest, FindsTheActiveComponentOfALoadedScene) {
    Load("WithManager");
    EXPECT_EQ(EnemyManager::Instance().wave, 4);
    EXPECT_EQ(EnemyManager::Instance().gameObject()->name, "Managers");
}

TEST_F(SingletonOBJTest, FindsItInAnAdditiveScene) {
    Load("Empty");
    SceneManager::LoadScene("WithManager", engine::LoadSceneMode::Additive);
    world.Step();
    EXPECT_EQ(EnemyManager::Instance().wave, 4);
}

TEST_F(SingletonOBJTest, CreatesANamedObjectInTheActiveSceneWhenThereIsNone) {
    Load("Empty");
    EnemyManager& made = EnemyManager::Instance();
    EXPECT_EQ(made.gameObject()->name, "EnemyManagerSingleObj");
    EXPECT_EQ(made.wave, 0);
    // A second call must return the component made by the first, not add another.
    EXPECT_EQ(&EnemyManager::Instance(), &made);
    EXPECT_EQ(engine::FindObjectsOfType<EnemyManager>().size(), 1u);
}

TEST_F(SingletonOBJTest, AnInactiveComponentIsNotFound) {
    Load("WithInactiveManager");
    EnemyManager& made = EnemyManager::Instance();
    // The inactive holder carries wave 9, so the name and wave 0 both show that a new object was
    // made.
    EXPECT_EQ(made.gameObject()->name, "EnemyManagerSingleObj");
    EXPECT_EQ(made.wave, 0);
}

TEST_F(SingletonOBJTest, AfterItsSceneUnloadsANewComponentIsReturned) {
    Load("WithManager");
    EnemyManager::Instance().wave = 7;
    // The Ref turns false once the component is destroyed, which a plain C++ reference could not
    // show.
    engine::Ref<EnemyManager> old(&EnemyManager::Instance());
    Load("Empty");
    EXPECT_FALSE(old);
    EnemyManager& now = EnemyManager::Instance();
    EXPECT_EQ(now.wave, 0);
    EXPECT_EQ(now.gameObject()->name, "EnemyManagerSingleObj");

    // The component made for the empty scene goes with it, so the lookup finds the scene's own
    // again.
    Load("WithManager");
    EXPECT_EQ(EnemyManager::Instance().wave, 4);
}

} // namespace

} // namespace common_SingletonOBJTest
