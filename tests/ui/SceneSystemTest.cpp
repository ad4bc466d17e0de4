/*
 * Steps scene changes frame by frame over three small registered scenes and checks their order:
 * the Loading overlay comes in, the screen fades to black, the old scene goes, the new one is
 * loaded, the screen fades back and the overlay leaves. The scene builders note the current
 * scene's name in a map, and the recorded analytics show when a change started and completed.
 * Other tests cover requests that are dropped and the direct change, which uses neither overlay
 * nor events. The last one runs the fade alone in a world of its own.
 */
#include "UiTest.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "ui/SceneChange.h"
#include "ui/SceneSystem.h"

namespace ui_SceneSystemTest {

namespace {

using engine::GameObject;
using engine::SceneManager;

// Made on demand by a screen of the scene being entered.
class StageManager : public SingletonOBJ<StageManager> {};

// What a scene's builder saw of the change.
struct Seen {
    std::string currentSceneName;
    int frame = -1;
};

// Asks for the manager in Awake, while its scene is coming in and the overlay is still loaded, so
// the new object has more than one scene it could land in.
class EntryScreen : public engine::Component {
public:
    void Awake() override { StageManager::Instance(); }
};

class SceneSystemTest : public ui::test::UiTest {
protected:
    SceneSystemTest() {
        for (const char* name : {"SceneA", "SceneB", "SceneC"}) {
            // The name is copied because the loop variable is gone when the scene loads. The
            // builder also keeps this, so it must not run after the fixture has ended.
            SceneManager::RegisterScene(name, [this, name](engine::Scene&) {
                seen[name] = {GameStatic::currentSceneName, engine::Time::frameCount()};
                GameObject::Create(std::string(name) + "Root")->AddComponent<EntryScreen>();
            });
        }
        analytics.sessionTime = 42;
        SceneManager::LoadScene("SceneA");
        world.Step();
        // Drops SceneA's own entry, so that the map holds only what the test's changes build.
        seen.clear();
    }

    SceneSystem& scenes() { return SceneSystem::Instance(); }
    // Stricter than IsValid, which already holds while a scene has been asked for but its objects
    // do not exist yet.
    bool Loaded(const char* name) { return SceneManager::GetSceneByName(name).isLoaded(); }
    // Gives false if the change is still running after 600 steps, so a stuck change fails the test
    // instead of hanging it.
    bool Finish() {
        return world.StepUntil([&] { return !scenes().isChanging(); }, 600);
    }

    std::map<std::string, Seen> seen;
};

TEST_F(SceneSystemTest, AChangeReportsItsStartAndCompletionAndEndsWithTheNewSceneAlone) {
    scenes().ChangeScene("SceneB");
    EXPECT_TRUE(scenes().isChanging());
    EXPECT_EQ(GameStatic::currentSceneName, "SceneA");
    EXPECT_EQ(GameStatic::nextSceneName, "SceneB");
    ASSERT_TRUE(Finish());
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"LoadSceneStart_SceneB", "LoadSceneComplete_SceneB"}));
    for (const auto& event : analytics.sent) {
        EXPECT_EQ(event.data, (UiAnalytics::EventData{{"sessionTime", 42}}));
        EXPECT_EQ(event.count, 1);
    }
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneB");
    EXPECT_EQ(GameObject::Find("SceneARoot"), nullptr);
    EXPECT_EQ(GameStatic::currentSceneName, "SceneB");
    EXPECT_EQ(seen["SceneB"].currentSceneName, "SceneB") << "named from the start of its load, before its objects";
}

TEST_F(SceneSystemTest, TheCurrentSceneIsTheNewOneFromTheStartOfItsLoad) {
    scenes().ChangeScene("SceneB");
    // Stops in the gap between the scenes, when SceneA is gone and SceneB has not been asked for.
    ASSERT_TRUE(world.StepUntil([&] { return !SceneManager::GetSceneByName("SceneA").IsValid(); }, 120));
    EXPECT_EQ(GameStatic::currentSceneName, "SceneA") << "the old scene is named until the new one is asked for";
    ASSERT_TRUE(world.StepUntil([&] { return SceneManager::GetSceneByName("SceneB").IsValid(); }, 10));
    EXPECT_EQ(GameStatic::currentSceneName, "SceneB");
    EXPECT_EQ(GameObject::Find("SceneBRoot"), nullptr) << "before its objects exist";
    ASSERT_TRUE(Finish());
}

TEST_F(SceneSystemTest, RequestsDuringAChangeAreDroppedAndTheChangeReachesItsOwnTarget) {
    scenes().ChangeScene("SceneB");
    ASSERT_TRUE(world.StepUntil([&] { return Loaded("Loading"); }, 10));
    scenes().ChangeScene("SceneC");
    ASSERT_TRUE(
        world.StepUntil([&] { return !Loaded("SceneA") && !SceneManager::GetSceneByName("SceneB").IsValid(); }, 120));
    EXPECT_EQ(SceneManager::sceneCount(), 1) << "only the overlay is loaded";
    // With one scene loaded, a check for other loaded scenes would let this request through; only
    // the busy state can refuse it.
    scenes().ChangeScene("SceneC");
    ASSERT_TRUE(world.StepUntil([&] { return !Loaded("Loading"); }, 300));
    scenes().ChangeScene("SceneC");
    EXPECT_TRUE(scenes().isChanging()) << "busy until the overlay's unload has completed";
    ASSERT_TRUE(Finish());
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"LoadSceneStart_SceneB", "LoadSceneComplete_SceneB"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneB");
    // Uses count because operator[] would insert the entry it is asked about.
    EXPECT_EQ(seen.count("SceneC"), 0u);

    scenes().ChangeScene("SceneC");
    ASSERT_TRUE(Finish());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneC") << "accepted once the change is over";
}

TEST_F(SceneSystemTest, ARequestBesideAnotherLoadedSceneOrForAnUnknownSceneIsDropped) {
    // SceneA and SceneC are now loaded together, which is enough to refuse a change to a known
    // scene.
    SceneManager::LoadScene("SceneC", engine::LoadSceneMode::Additive);
    scenes().ChangeScene("SceneB");
    EXPECT_FALSE(scenes().isChanging());
    // Back to SceneA alone, so that the next refusal can only come from the unknown name.
    SceneManager::UnloadSceneAsync("SceneC");
    world.Step(2);
    // The error is expected, so its echo is silenced while the capture still counts it.
    engine::Debug::SetEcho(false);
    engine::LogCapture log;
    scenes().ChangeScene("Nowhere");
    engine::Debug::SetEcho(true);
    EXPECT_FALSE(scenes().isChanging());
    EXPECT_EQ(log.Count(engine::LogType::Error, "Nowhere"), 1);
    EXPECT_TRUE(analytics.sent.empty());
}

TEST_F(SceneSystemTest, WhatTheNewScenesHooksMakeOnDemandStaysWithIt) {
    scenes().ChangeScene("SceneB");
    ASSERT_TRUE(Finish());
    // Found by search, since Instance() would make a missing manager on the spot and hide the
    // failure.
    StageManager* manager = engine::FindObjectOfType<StageManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->scene().name(), "SceneB");
}

TEST_F(SceneSystemTest, TheScreenIsBlackWhileTheScenesSwap) {
    scenes().ChangeScene("SceneB");
    ASSERT_TRUE(world.StepUntil([&] { return Loaded("Loading"); }, 10));
    engine::Image* fade = GameObject::Find("FadeImage")->GetComponent<engine::Image>();
    EXPECT_EQ(fade->color, engine::Color::clear);
    EXPECT_FALSE(SceneManager::GetSceneByName("SceneB").IsValid());
    ASSERT_TRUE(world.StepUntil([&] { return SceneManager::GetSceneByName("SceneB").IsValid(); }, 120));
    EXPECT_EQ(fade->color, engine::Color::black) << "faded out before the old scene went";
    // Stops at the first frame of the fade back, when both events must already have been sent.
    ASSERT_TRUE(world.StepUntil([&] { return fade->color.a < 1.0f; }, 60));
    EXPECT_EQ(analytics.Names().size(), 2u) << "the new scene was loaded and started before the fade back";
}

TEST_F(SceneSystemTest, TheSceneSystemKeepsItsFirstInstance) {
    SceneSystem& first = scenes();
    // It lives outside the scenes it swaps, so unloading them does not end a change halfway.
    EXPECT_EQ(first.gameObject()->scene().name(), "DontDestroyOnLoad");
    GameObject::Create("Duplicate")->AddComponent<SceneSystem>();
    world.Step();
    EXPECT_EQ(engine::FindObjectsOfType<SceneSystem>().size(), 1u);
    EXPECT_EQ(&scenes(), &first);
}

TEST_F(SceneSystemTest, ADirectChangeReplacesTheScenesWithoutOverlayOrEvents) {
    scenes().DirectSceneChance("SceneC");
    // One step is enough, as there is no fade to wait for.
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneC");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(analytics.sent.empty());
}

TEST(SceneChangeFadeTest, OpaqueBlackFadesToClearAndAnythingElseToBlack) {
    struct Case {
        engine::Color from;
        engine::Color to;
    };
    // Only exact opaque black fades to clear: black at alpha 0.99 and opaque white both go to
    // black, so neither the colour nor the alpha decides alone.
    const Case cases[] = {
        {engine::Color::black, engine::Color::clear},
        {engine::Color::clear, engine::Color::black},
        {{0.0f, 0.0f, 0.0f, 0.99f}, engine::Color::black},
        {engine::Color::white, engine::Color::black},
    };
    for (const Case& c : cases) {
        engine::test::TestWorld world;
        GameObject* object = UiKit::Canvas("Canvas", 0);
        auto* change = object->AddComponent<SceneChange>();
        // Disabled so that the component's own start does not run beside the fade started by hand
        // below.
        change->SetEnabled(false);
        change->fadeImage = UiKit::Image(UiKit::Fill("FadeImage", object->transform()), c.from);
        change->StartCoroutine(change->Fade());
        world.Step(30);
        // Thirty steps are half the fade. From black to clear the alpha is then 0.5; from white to
        // black it stays 1, so there only the final colour tells.
        const engine::Color half = engine::Color::Lerp(c.from, c.to, 0.5f);
        EXPECT_NEAR(change->fadeImage->color.a, half.a, 0.01f);
        // 62 steps in all, just past the end. The exact comparison needs the fade to finish on its
        // target, not merely near it.
        world.Step(32);
        EXPECT_EQ(change->fadeImage->color, c.to);
    }
}

} // namespace

} // namespace ui_SceneSystemTest
