/*
 * Drives the demo component with scripted key presses on a package already patched from a loopback
 * server, and checks what the keys leave in the pool, the loader and the patcher. The test class
 * registers a cube template and two scenes, patches with a bundle for the demo's cube and one for
 * its scene, and only then adds the component. Where an effect takes an unknown number of frames,
 * a test waits with Step instead of trusting the few frames that Press runs.
 */
#include "PatchFixture.h"

#include "VestaPatch/DemoTester.h"
#include "VestaPatch/VestaLoader.h"
#include "VestaPatch/VestaPatcher.h"
#include "VestaPatch/VestaPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

namespace VestaPatch_DemoTesterTest {

using namespace Orin::VestaPatch;
using engine::GameObject;
using engine::KeyCode;

namespace {

class DemoTesterTest : public test::PatchFixture {
protected:
    DemoTesterTest() {
        engine::Resources::Add<engine::Template>("Test/DemoCube",
                                                 std::make_shared<engine::Template>([](engine::Transform* parent) {
                                                     return GameObject::Create("Cube_B", parent);
                                                 }));
        engine::SceneManager::RegisterScene(DemoTester::BundleScene,
                                            [](engine::Scene&) { GameObject::Create("BundleSceneRoot"); });
        engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
        // The cube's content is the resource name registered above. PatchWith waits for the patch
        // to succeed, so the component starts on a patched package.
        PatchWith({{DemoTester::CubeTemplate, "Test/DemoCube"}, {DemoTester::BundleScene, ""}});
        tester = GameObject::Create("DemoTester")->AddComponent<DemoTester>();
    }
    // The key down in one frame and up in the next, then a few frames for what it started.
    void Press(KeyCode key) {
        engine::Input::script()->KeyDown(key);
        world.Step(1);
        engine::Input::script()->KeyUp(key);
        world.Step(5);
    }
    // Null while no pool exists for the cube, so the reset test can tell a pool that came back
    // from one that never did.
    static std::shared_ptr<GameObjectPool> CubePool() {
        const auto found = VestaPool::Pools().find(DemoTester::CubeTemplate);
        return found == VestaPool::Pools().end() ? nullptr : found->second;
    }

    engine::Ref<DemoTester> tester;
};

} // namespace

TEST_F(DemoTesterTest, QAndWTakeCubesFromThePoolAndGiveTheOldestBack) {
    Press(KeyCode::Q);
    Press(KeyCode::Q);
    ASSERT_EQ(tester->list.size(), 2u);
    // Copied before W removes the entry, so the object can still be checked once the list has let
    // go of it.
    const engine::Ref<GameObject> oldest = tester->list.front();
    for (const engine::Ref<GameObject>& cube : tester->list) {
        ASSERT_TRUE(cube);
        EXPECT_TRUE(cube->activeSelf());
        // The small margin allows for float rounding at a distance of exactly 5.
        EXPECT_LE(cube->transform()->position().magnitude(), 5.0f + 1e-4f);
    }
    Press(KeyCode::W);
    ASSERT_EQ(tester->list.size(), 1u);
    EXPECT_FALSE(oldest->activeSelf()) << "back in the pool";
    // Two cubes were taken and one given back, which leaves one in use and one free.
    EXPECT_EQ(CubePool()->ReferenceCount(), 1);
    EXPECT_EQ(CubePool()->FreeCount(), 1);
}

TEST_F(DemoTesterTest, AAndSLoadAndUnloadTheBundleSceneThroughTheLoader) {
    Press(KeyCode::A);
    ASSERT_TRUE(Step([] { return GameObject::Find("BundleSceneRoot") != nullptr; }));
    EXPECT_EQ(VestaLoader::AssetNameCaches().count("assets/orin/vestapatch/demo/bundles/bundlescene"), 1u);
    Press(KeyCode::S);
    ASSERT_TRUE(Step([] { return GameObject::Find("BundleSceneRoot") == nullptr; }));
    // A separate wait, because the cache may empty some frames after the scene's object is gone.
    ASSERT_TRUE(Step([] { return VestaLoader::AssetNameCaches().empty(); }));
}

TEST_F(DemoTesterTest, ZResetsThePackageAndPatchesAgain) {
    Press(KeyCode::Q);
    ASSERT_NE(CubePool(), nullptr);
    const std::size_t requests = server.Requests().size();
    Press(KeyCode::Z);
    EXPECT_TRUE(VestaPool::Pools().empty());
    EXPECT_TRUE(VestaLoader::AssetObjectCaches().empty());
    ASSERT_TRUE(Step([] { return VestaPatcher::IsPatched(); }));
    EXPECT_GT(server.Requests().size(), requests) << "a new collection ran";
    // The entry itself stays in the list; its reference turns false.
    EXPECT_FALSE(tester->list.front()) << "the cube went with its pool";
    Press(KeyCode::Q);
    EXPECT_NE(CubePool(), nullptr) << "and the pool comes back on the next cube";
}

TEST_F(DemoTesterTest, TheDemoSurvivesSceneLoads) {
    engine::SceneManager::LoadScene("Elsewhere");
    world.Step(2);
    EXPECT_TRUE(tester);
}

} // namespace VestaPatch_DemoTesterTest
