/*
 * Checks when scene loads and unloads take effect, and what they do to objects, routines and
 * assets. The fixture registers builder functions under scene names; a load runs the builder,
 * whose Probe then writes its lifecycle calls to the shared journal as "Name:Callback". A single
 * load waits for the end of the frame, an additive one is complete on return, and the async calls
 * hand back an operation that advances as the world steps. A null operation means that the request
 * was refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Probe.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "support/TestWorld.h"

namespace engine_core_SceneManagerTest {

using namespace engine;
using namespace engine::test;

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        Journal().clear();
        for (const char* name : {"Lobby", "Battle", "Overlay"}) {
            // The builder runs at load time, long after this loop, so it captures name by value.
            // That copies only a pointer, which stays valid because it points to a string literal.
            SceneManager::RegisterScene(name, [name](Scene&) {
                GameObject* root = GameObject::Create(std::string(name) + "Root");
                root->AddComponent<Probe>(name);
            });
        }
    }
    TestWorld world;
};

// Holds an asset for as long as its object lives.
class AssetHolder : public Component {
public:
    // While this reference exists the asset counts as used, and UnloadUnusedAssets leaves it
    // alone.
    std::shared_ptr<TextAsset> asset;
};

} // namespace

TEST_F(SceneManagerTest, SingleLoadTakesEffectAtTheEndOfTheFrameAndReplacesTheScenes) {
    SceneManager::LoadScene("Lobby");
    EXPECT_EQ(GameObject::Find("LobbyRoot"), nullptr) << "code after the call runs on in the old scene";
    // The world starts with one scene of its own, and the requested one is added at once: 1 + 1 =
    // 2. After the step only Lobby is left.
    EXPECT_EQ(SceneManager::sceneCount(), 2) << "counted from the request";
    world.Step(1);
    EXPECT_NE(GameObject::Find("LobbyRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Lobby");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    SceneManager::LoadScene("Battle");
    world.Step(1);
    EXPECT_EQ(GameObject::Find("LobbyRoot"), nullptr);
    EXPECT_EQ(JournalCount("Lobby:OnDestroy"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Battle");
}

TEST_F(SceneManagerTest, AdditiveLoadIsSynchronousAndKeepsTheActiveScene) {
    SceneManager::LoadScene("Lobby");
    world.Step(1);
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    EXPECT_NE(GameObject::Find("OverlayRoot"), nullptr);
    EXPECT_EQ(JournalCount("Overlay:OnEnable"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Lobby");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // New objects go into the active scene, not into the one loaded last.
    GameObject* made = GameObject::Create("MadeLater");
    EXPECT_EQ(made->scene().name(), "Lobby");
}

TEST_F(SceneManagerTest, AsyncLoadHeldAtNinetyPercentActivatesInALaterFrameOnceAllowed) {
    SceneManager::LoadScene("Lobby");
    world.Step(1);
    AsyncOperation* op = SceneManager::LoadSceneAsync("Battle", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    EXPECT_EQ(SceneManager::sceneCount(), 2) << "counted from the request";
    EXPECT_FALSE(SceneManager::GetSceneByName("Battle").isLoaded());
    world.Step(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("BattleRoot"), nullptr);
    op->allowSceneActivation = true;
    // Lobby loads in frame 1 and the load is held through frame 11. The permission given now
    // leaves the operation undone in frame 12, activation follows in frame 13, and Start runs in
    // frame 14.
    world.Step(1);
    EXPECT_FALSE(op->isDone()) << "activation comes in a later frame than the permission";
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    world.Step(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("BattleRoot"), nullptr);
    EXPECT_EQ(JournalCount("Battle:Start"), 0) << "its Starts come in the next frame";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Lobby");
    world.Step(1);
    EXPECT_EQ(JournalCount("Battle:Start"), 1);
}

TEST_F(SceneManagerTest, UnloadDestroysItsObjectsInTheFrameItBegins) {
    SceneManager::LoadScene("Lobby");
    world.Step(1);
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    Ref<GameObject> overlay(GameObject::Find("OverlayRoot"));
    ASSERT_TRUE(overlay);
    // No step lies between this call and the checks on the objects below, so the destruction has
    // to happen inside the call. Only the operation itself needs further frames to finish.
    AsyncOperation* op = SceneManager::UnloadSceneAsync("Overlay");
    ASSERT_NE(op, nullptr);
    EXPECT_LT(op->progress(), 0.9f);
    EXPECT_FALSE(overlay) << "empty before the progress reaches 0.9";
    EXPECT_EQ(GameObject::Find("OverlayRoot"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // Takes just the last two entries, since the journal also holds the earlier calls of Lobby and
    // Overlay. OnDisable must come before OnDestroy.
    std::vector<std::string> tail(Journal().end() - 2, Journal().end());
    std::vector<std::string> expected = {"Overlay:OnDisable", "Overlay:OnDestroy"};
    EXPECT_EQ(tail, expected);
    EXPECT_TRUE(world.StepUntil([&] { return op->isDone(); }, 5));
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    EXPECT_NE(GameObject::Find("OverlayRoot"), nullptr) << "a scene of the same name may load again";
}

TEST_F(SceneManagerTest, UnloadStopsTheWaitingRoutinesOfItsObjectsAndTheirAwaitersGoOn) {
    SceneManager::LoadScene("Lobby");
    world.Step(1);
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    Probe* lobby = GameObject::Find("LobbyRoot")->GetComponent<Probe>();
    Probe* overlay = GameObject::Find("OverlayRoot")->GetComponent<Probe>();
    bool overlayRoutineWentOn = false;
    bool awaiterWentOn = false;
    RoutineHandle waiting;
    lobby->StartCoroutine([](Probe* other, RoutineHandle& child, bool& childWentOn, bool& wentOn) -> Routine {
        child = other->StartCoroutine([](bool& goesOn) -> Routine {
            co_await WaitForSeconds{100.0f};
            goesOn = true;
        }(childWentOn));
        // The awaiting routine belongs to Lobby and survives the unload. Its child would wait 100
        // seconds, far longer than the test runs, so the await can only end because the child was
        // stopped: to the awaiter, a stopped child is as good as a finished one.
        co_await child;
        wentOn = true;
    }(overlay, waiting, overlayRoutineWentOn, awaiterWentOn));
    world.Step(1);
    ASSERT_TRUE(waiting.IsRunning());
    ASSERT_NE(SceneManager::UnloadSceneAsync("Overlay"), nullptr);
    EXPECT_FALSE(waiting.IsRunning()) << "stopped in the frame the unload begins";
    world.Step(1);
    EXPECT_TRUE(awaiterWentOn);
    world.Step(10);
    EXPECT_FALSE(overlayRoutineWentOn);
}

TEST_F(SceneManagerTest, UnloadThenUnloadUnusedAssetsReleasesTheAssetsOfTheUnloadedScene) {
    std::filesystem::path root = world.persistentPath() / "Resources";
    std::filesystem::create_directories(root);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // scene builder loads it.
    std::ofstream(root / "Note.txt") << "hello";
    Resources::SetRoot(root);
    SceneManager::RegisterScene("WithAsset", [](Scene&) {
        GameObject::Create("Holder")->AddComponent<AssetHolder>()->asset = Resources::Load<TextAsset>("Note");
    });
    // Loaded next to the world's first scene, because the last remaining scene cannot be unloaded.
    SceneManager::LoadScene("WithAsset", LoadSceneMode::Additive);
    // Checks the pointer without keeping a copy. A shared_ptr held by the test would keep the
    // asset in use, and the final count would be 0 instead of 1.
    ASSERT_NE(FindObjectOfType<AssetHolder>()->asset, nullptr);
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0) << "still held by the scene";
    AsyncOperation* op = SceneManager::UnloadSceneAsync("WithAsset");
    ASSERT_TRUE(world.StepUntil([&] { return op->isDone(); }, 5));
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
}

TEST_F(SceneManagerTest, UnloadIsRefusedWhileALoadIsPendingOrForTheLastScene) {
    Debug::SetEcho(false);
    SceneManager::LoadScene("Lobby");
    world.Step(1);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Lobby"), nullptr) << "the last loaded scene";
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    AsyncOperation* load = SceneManager::LoadSceneAsync("Battle", LoadSceneMode::Additive);
    // Overlay is loaded and is not the last scene; the unfinished load of Battle alone blocks its
    // unload. The same call succeeds once that load is done.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Overlay"), nullptr) << "a load is not done";
    ASSERT_TRUE(world.StepUntil([&] { return load->isDone(); }, 5));
    EXPECT_NE(SceneManager::UnloadSceneAsync("Overlay"), nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Nowhere"), nullptr);
    Debug::SetEcho(true);
}

TEST_F(SceneManagerTest, WhenTheActiveSceneUnloadsTheMostRecentlyActivatedRemainingOneTakesOver) {
    SceneManager::LoadScene("Lobby");
    world.Step(1);
    SceneManager::LoadScene("Battle", LoadSceneMode::Additive);
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Battle")));
    // The active scene changes within the call, without a step. Overlay, loaded last, takes over,
    // and not Lobby, which was active before Battle. Battle can no longer be made active from then
    // on.
    SceneManager::UnloadSceneAsync("Battle");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Overlay");
    EXPECT_FALSE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Battle")));
}

TEST_F(SceneManagerTest, UnregisteredSceneLogsAnErrorAndChangesNothing) {
    Debug::SetEcho(false);
    LogCapture capture;
    SceneManager::LoadScene("Missing");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
    Debug::SetEcho(true);
    EXPECT_EQ(capture.Count(LogType::Error, "Missing"), 2);
    // Still the one scene the world began with: a failed request is not counted.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

} // namespace engine_core_SceneManagerTest
