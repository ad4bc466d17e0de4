/*
 * Checks how VestaLoader loads assets from patched bundles and counts the references to them. A
 * test usually patches first with the assets and dependencies below, then loads by asset path and
 * looks into the loader's cache, which is keyed by bundle name. Each load adds a reference to its
 * bundle and each unload takes one away; at zero the entry goes and gives back the references it
 * held on its dependencies. Other tests cover loads that wait for the patch or fail, scenes, Reset
 * and the path converter.
 */
#include "PatchFixture.h"

#include "VestaPatch/DefaultPathConverter.h"
#include "VestaPatch/VestaLoader.h"
#include "VestaPatch/VestaPatcher.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/TextAsset.h"
#include "support/SampleFiles.h"

#include <gtest/gtest.h>

namespace VestaPatch_VestaLoaderTest {

using namespace Orin::VestaPatch;
using engine::LogType;
using engine::test::SampleFiles;

namespace {

// Asset paths as a caller writes them. The loader's entries use the bundle name instead, lower
// case and without extension: "assets/sound/hello".
constexpr const char* Hello = "Assets/Sound/Hello.wav";
constexpr const char* Bye = "Assets/Sound/Bye.wav";
constexpr const char* DemoScene = "Assets/Scenes/Demo.scene";

// The scene's own text is empty, as the scene test registers a function that builds its content.
std::map<std::string, std::string> Assets() {
    return {{Hello, SampleFiles::Wav(800)},
            {Bye, SampleFiles::Wav(400)},
            {"Assets/Shared/Font.txt", "font"},
            {"Assets/Shared/Skin.txt", "skin"},
            {DemoScene, ""}};
}

// Hello needs the font and the skin, Bye the font alone.
std::map<std::string, std::vector<std::string>> Dependencies() {
    // Keys and values here are bundle names, not asset paths. The shared font is what lets the
    // tests tell one user of a dependency from two.
    return {{"assets/sound/hello", {"assets/shared/font", "assets/shared/skin"}},
            {"assets/sound/bye", {"assets/shared/font"}}};
}

class VestaLoaderTest : public test::PatchFixture {
protected:
    void Patch() { PatchWith(Assets(), Dependencies()); }

    // Gives null when the loader has no entry. The returned pointer shares ownership, so an entry
    // held by a test outlives its removal from the cache.
    static std::shared_ptr<AssetCache> Entry(const std::string& name) {
        const auto found = VestaLoader::AssetNameCaches().find(name);
        return found == VestaLoader::AssetNameCaches().end() ? nullptr : found->second;
    }
    // Gives -1 when there is no entry, so that an entry that is gone cannot be mistaken for one
    // whose count is 0.
    static int Count(const std::string& name) {
        std::shared_ptr<AssetCache> entry = Entry(name);
        return entry ? entry->ReferenceCount : -1;
    }
    // The task has ended, failed or not.
    template <class T> void Finish(const engine::Task<T>& task) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Step([&] { return task.IsCompleted(); })) << "the load did not end";
    }
    // Each call adds a reference to the bundle, even when the clip is already loaded.
    std::shared_ptr<engine::AudioClip> LoadClip(const std::string& path) {
        return Await(VestaLoader::LoadAssetAsync<engine::AudioClip>(path));
    }
};

} // namespace

TEST_F(VestaLoaderTest, ALoadBeforeAnyPatchReportGivesNoneWithItsLogLine) {
    // Settings are packaged but the patcher is not started, so there is no report at all.
    PackageSettings();
    engine::Task<std::shared_ptr<engine::AudioClip>> load = VestaLoader::LoadAssetAsync<engine::AudioClip>(Hello);
    // Ended without a single step: with no report there is nothing to wait for, and the result is
    // null instead of a failure.
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(load.Result(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "Do you forget to patch? Refer to 'VestaPatcher' for more details."), 1);
    EXPECT_TRUE(VestaLoader::AssetNameCaches().empty()) << "no entry is made";
}

TEST_F(VestaLoaderTest, ALoadAfterTheFirstCollectionWaitsForThePatchToSucceed) {
    BuildVersion(1, Assets(), Dependencies());
    Serve();
    VestaPatchData settings = FastSettings();
    settings.patchAutoPatch = true;
    InitPatcher(*PackageSettings(settings));
    // Stops between the two moments that matter: the report exists, so a load is accepted, but the
    // bundles are still on their way.
    ASSERT_TRUE(Step([] { return VestaPatcher::PatchReport() != nullptr; }));
    ASSERT_FALSE(VestaPatcher::IsPatched()) << "the round is still fetching";

    engine::Task<std::shared_ptr<engine::AudioClip>> load = VestaLoader::LoadAssetAsync<engine::AudioClip>(Hello);
    ASSERT_TRUE(Step([&] {
        // Checked in the very step in which the load ends, since afterwards the patch would be
        // finished in any case.
        if (load.IsCompleted()) {
            EXPECT_TRUE(VestaPatcher::IsPatched()) << "the load ended before the patch";
        }
        return load.IsCompleted();
    }));
    ASSERT_NE(load.Result(), nullptr);
    EXPECT_EQ(load.Result()->name, "Hello");
}

TEST_F(VestaLoaderTest, DependenciesLoadFirstAndASharedOneLoadsOnceAndGoesWithTheLastBundle) {
    Patch();
    std::vector<std::string> loadedOrder;
    // Adds each name the first time its entry is seen as loaded. Names that turn up in the same
    // step are added in the cache's own order.
    auto record = [&] {
        for (const auto& [name, entry] : VestaLoader::AssetNameCaches())
            if (entry->AssetState == AssetCache::State::Loaded &&
                std::find(loadedOrder.begin(), loadedOrder.end(), name) == loadedOrder.end())
                loadedOrder.push_back(name);
    };
    engine::Task<std::shared_ptr<engine::AudioClip>> hello = VestaLoader::LoadAssetAsync<engine::AudioClip>(Hello);
    ASSERT_TRUE(Step([&] {
        record();
        return hello.IsCompleted();
    }));
    ASSERT_NE(hello.Result(), nullptr);
    EXPECT_EQ(loadedOrder,
              (std::vector<std::string>{"assets/shared/font", "assets/shared/skin", "assets/sound/hello"}));
    // Held by the test so that the bundle can still be asked whether it is loaded after its entry
    // has gone.
    const std::shared_ptr<engine::AssetBundle> font = Entry("assets/shared/font")->AssetBundle;

    std::shared_ptr<engine::AudioClip> bye = LoadClip(Bye);
    ASSERT_NE(bye, nullptr);
    EXPECT_EQ(Entry("assets/shared/font")->AssetBundle, font) << "the shared dependency is loaded once";
    // One reference from Hello and one from Bye; the skin has Hello alone.
    EXPECT_EQ(Count("assets/shared/font"), 2);
    EXPECT_EQ(Count("assets/shared/skin"), 1);

    // Hello goes from 1 to 0 and its entry is dropped, which takes one from each dependency: the
    // skin goes from 1 to 0 and is dropped too, the font from 2 to 1 and stays for Bye.
    VestaLoader::UnloadAsset(hello.Result());
    EXPECT_EQ(Count("assets/sound/hello"), -1);
    EXPECT_EQ(Count("assets/shared/skin"), -1) << "a dependency goes with its last bundle";
    EXPECT_EQ(Count("assets/shared/font"), 1);
    EXPECT_TRUE(font->isLoaded());
    EXPECT_FALSE(hello.Result()->data) << "the bundle is unloaded with its loaded objects";

    VestaLoader::UnloadAsset(bye);
    EXPECT_EQ(Count("assets/shared/font"), -1);
    EXPECT_FALSE(font->isLoaded());
    // The clips and the dependencies' own assets have all left the object cache as well.
    EXPECT_TRUE(VestaLoader::AssetObjectCaches().empty());
}

TEST_F(VestaLoaderTest, TwoRequestsInOneFrameLoadTheBundleOnceAndCountTwoReferences) {
    Patch();
    engine::Task<std::shared_ptr<engine::AudioClip>> first = VestaLoader::LoadAssetAsync<engine::AudioClip>(Bye);
    // Asked for before a step has run, so the first load is still under way and this request joins
    // it.
    engine::Task<std::shared_ptr<engine::AudioClip>> second = VestaLoader::LoadAssetAsync<engine::AudioClip>(Bye);
    Finish(first);
    Finish(second);
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(Count("assets/sound/bye"), 2);
    EXPECT_EQ(Count("assets/shared/font"), 1) << "the dependency is counted once, by the one load";

    // The count goes from 2 to 1 and then to none, and the clip keeps its data until the second
    // release.
    VestaLoader::UnloadAsset(first.Result());
    EXPECT_EQ(Count("assets/sound/bye"), 1);
    EXPECT_TRUE(first.Result()->data) << "still held once";
    VestaLoader::UnloadAsset(second.Result());
    EXPECT_EQ(Count("assets/sound/bye"), -1);
    EXPECT_FALSE(first.Result()->data);

    // The pointer is still valid but the loader has forgotten it, so this third release must not
    // take the count of another entry down.
    VestaLoader::UnloadAsset(first.Result());
    EXPECT_EQ(Count("assets/shared/font"), -1) << "a release the loader no longer holds changes nothing";
}

TEST_F(VestaLoaderTest, AFailedBundleLoadLeavesNoEntryGivesBackItsDependenciesAndFailsEveryWaitingRequest) {
    Patch();
    const std::filesystem::path file = PersistentBundle("assets/sound/hello");
    // The bytes are kept to put the file back later and show that the failure left nothing behind.
    const std::string bytes = *Read(file);
    std::filesystem::remove(file);

    engine::Task<std::shared_ptr<engine::AudioClip>> first = VestaLoader::LoadAssetAsync<engine::AudioClip>(Hello);
    engine::Task<std::shared_ptr<engine::AudioClip>> waiting = VestaLoader::LoadAssetAsync<engine::AudioClip>(Hello);
    Finish(first);
    Finish(waiting);
    EXPECT_TRUE(first.IsFaulted());
    EXPECT_TRUE(waiting.IsFaulted()) << "the request that waited fails too, instead of waiting for ever";
    // One line for two requests: the bundle was tried once and both tasks share the outcome.
    EXPECT_EQ(log.Count(LogType::Error, "Load AssetBundle failure:`" + file.string() + "`"), 1);
    EXPECT_EQ(Entry("assets/sound/hello"), nullptr);
    EXPECT_EQ(Count("assets/shared/font"), -1) << "the dependencies this load counted are given back";
    EXPECT_EQ(Count("assets/shared/skin"), -1);

    Write(file, bytes);
    ASSERT_NE(LoadClip(Hello), nullptr) << "a later request loads afresh";
    EXPECT_EQ(Count("assets/sound/hello"), 1);
    EXPECT_EQ(Count("assets/shared/font"), 1);
}

TEST_F(VestaLoaderTest, ATypeTheAssetIsNotGivesNoneButCountsAndKeepsTheAsset) {
    Patch();
    // The bundle does load; only the cast to the type asked for gives null. The reference is
    // counted all the same.
    EXPECT_EQ(Await(VestaLoader::LoadAssetAsync<engine::TextAsset>(Bye)), nullptr);
    EXPECT_EQ(Count("assets/sound/bye"), 1);
    EXPECT_EQ(VestaLoader::AssetObjectCaches().size(), 2u) << "the clip and the font are cached";
    std::shared_ptr<engine::AudioClip> clip = LoadClip(Bye);
    ASSERT_NE(clip, nullptr);
    // One from the request with the wrong type and one from this clip.
    EXPECT_EQ(Count("assets/sound/bye"), 2);
}

TEST_F(VestaLoaderTest, ASceneLoadsAfterItsBundleAndItsUnloadReleasesTheBundle) {
    // The loader brings in the bundle, but the scene's content comes from this function; DemoRoot
    // shows whether the scene is really there.
    engine::SceneManager::RegisterScene(DemoScene, [](engine::Scene&) { engine::GameObject::Create("DemoRoot"); });
    Patch();
    Await(VestaLoader::LoadSceneAsync(DemoScene, engine::LoadSceneMode::Additive));
    EXPECT_NE(engine::GameObject::Find("DemoRoot"), nullptr);
    std::shared_ptr<AssetCache> entry = Entry("assets/scenes/demo");
    ASSERT_NE(entry, nullptr);
    // With no asset object to hand to UnloadAsset, a scene's reference is given back through
    // UnloadSceneAsync, by path.
    EXPECT_FALSE(entry->Asset) << "a scene bundle holds no asset";
    EXPECT_EQ(entry->ReferenceCount, 1);
    EXPECT_TRUE(VestaLoader::AssetObjectCaches().empty());

    Await(VestaLoader::UnloadSceneAsync(DemoScene));
    EXPECT_EQ(engine::GameObject::Find("DemoRoot"), nullptr);
    EXPECT_EQ(Entry("assets/scenes/demo"), nullptr);
}

TEST_F(VestaLoaderTest, ResetReleasesEveryLoadedAssetOnce) {
    Patch();
    std::shared_ptr<engine::AudioClip> hello = LoadClip(Hello);
    LoadClip(Hello);
    LoadClip(Bye);
    // Two, not three: the second load of Hello finds it loaded and does not count its dependencies
    // again.
    ASSERT_EQ(Count("assets/shared/font"), 2);
    VestaLoader::Reset();
    EXPECT_EQ(Count("assets/sound/hello"), 1) << "held twice, released once";
    EXPECT_EQ(Count("assets/sound/bye"), -1);
    // The font and the skin are loaded assets of their own: released once each, and the font once
    // more by Bye.
    EXPECT_EQ(Count("assets/shared/font"), -1);
    // Its only reference was Hello's, and the release in its own right took it, although Hello
    // itself is still held.
    EXPECT_EQ(Count("assets/shared/skin"), -1);
    EXPECT_TRUE(hello->data);
    // Hello's last reference goes now, and it tries to give back the font and the skin, both
    // already gone; that makes the two warnings below.
    VestaLoader::UnloadAsset(hello);
    EXPECT_TRUE(VestaLoader::AssetNameCaches().empty());
    EXPECT_EQ(log.Count(LogType::Warning, "holds no reference to release"), 2)
        << "Hello's dependencies were already released: releasing them again changes nothing";
}

TEST_F(VestaLoaderTest, AfterTheFinalPatchFailureAWaitingLoadFails) {
    BuildVersion(1, Assets(), Dependencies());
    // The records are served and the bundles are not, so a report appears and the round then fails
    // for good.
    server.Script("/patch/DeployData", {200, {}, *Read(patchFolder / "DeployData")});
    server.Script(ServerPath("PatchData", 1), {200, {}, *Read(patchFolder / Channel / Build / "1" / "PatchData")});
    VestaPatchData settings = FastSettings();
    settings.patchAutoPatch = true;
    settings.patchRetryCount = 1;
    InitPatcher(*PackageSettings(settings));
    ASSERT_TRUE(Step([] { return VestaPatcher::PatchReport() != nullptr; }));
    // Requested between the report and the failure, so this load is waiting when the patch gives
    // up and has to be ended by it.
    engine::Task<std::shared_ptr<engine::AudioClip>> load = VestaLoader::LoadAssetAsync<engine::AudioClip>(Hello);
    Finish(load);
    EXPECT_TRUE(VestaPatcher::IsPatchFailed());
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_TRUE(VestaLoader::AssetNameCaches().empty());
}

TEST_F(VestaLoaderTest, WithoutAKnownPathConverterEveryLoadFailsWithItsLogLine) {
    struct Case {
        std::string type;
        std::string line;
    };
    // An empty type and "None" both mean that nothing was chosen and share a message; a name that
    // matches no converter gets one that quotes it.
    const Case cases[] = {
        {"", "Please set Path Converter in Vesta Patch Manager Editor"},
        {"None", "Please set Path Converter in Vesta Patch Manager Editor"},
        {"Orin.VestaPatch.NoSuchConverter", "Not found Path Converter Type:'Orin.VestaPatch.NoSuchConverter'"},
    };
    // Patched first with working settings, so that the converter is the only thing that can make
    // the loads below fail.
    Patch();
    for (const Case& c : cases) {
        // The loader starts anew for each case, so it takes its converter from the settings
        // packaged next and not from an earlier choice.
        VestaLoader::Shutdown();
        VestaPatchData settings = FastSettings();
        settings.pathConverterType = c.type;
        PackageSettings(settings);
        log.Clear();
        engine::Task<std::shared_ptr<engine::AudioClip>> load = VestaLoader::LoadAssetAsync<engine::AudioClip>(Bye);
        Finish(load);
        EXPECT_TRUE(load.IsFaulted()) << c.line;
        EXPECT_EQ(log.Count(LogType::Error, c.line), 1) << c.line;
        EXPECT_TRUE(VestaLoader::AssetNameCaches().empty()) << c.line;
    }
}

TEST_F(VestaLoaderTest, AManifestWhoseDependenciesRunInACircleIsRefused) {
    // Hello needs Bye and Bye needs Hello. Loading dependencies first would have each wait for the
    // other, so the load must fail instead, and leave no entry.
    PatchWith(Assets(), {{"assets/sound/hello", {"assets/sound/bye"}}, {"assets/sound/bye", {"assets/sound/hello"}}});
    engine::Task<std::shared_ptr<engine::AudioClip>> load = VestaLoader::LoadAssetAsync<engine::AudioClip>(Hello);
    Finish(load);
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_TRUE(VestaLoader::AssetNameCaches().empty());
}

TEST(DefaultPathConverter, DropsTheExtensionAtTheLastDotAndLowersTheCase) {
    struct Case {
        std::string path;
        std::string bundle;
    };
    // The first path has no dot, so only its case changes. The third is already a bundle name and
    // comes back as it is.
    const Case cases[] = {
        {"Assets/Patch_Bundle/Sound/Json/EventVoice", "assets/patch_bundle/sound/json/eventvoice"},
        {"Assets/Patch_Bundle/Sound/InGameVoice/kr_hero00020.wav",
         "assets/patch_bundle/sound/ingamevoice/kr_hero00020"},
        {"assets/sound/hello", "assets/sound/hello"},
        // A dot in a folder name with none in the file name cuts at the folder's dot.
        {"Assets/Voice.v2/Hello", "assets/voice"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultPathConverter().GetAssetBundleName(c.path), c.bundle) << c.path;
}

} // namespace VestaPatch_VestaLoaderTest
