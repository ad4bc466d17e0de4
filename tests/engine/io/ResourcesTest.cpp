/*
 * Checks how Resources finds, loads and caches assets. A path without extension and an asset type
 * go in, and a shared pointer comes out, null on failure. Root, loaders and cached assets are
 * static state, so the fixture sets the root to the test data before a test and calls Reset after
 * it.
 */
#include "support/TestWorld.h"

#include "engine/core/Debug.h"
#include "engine/io/DataAsset.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"

#include <gtest/gtest.h>

namespace engine_io_ResourcesTest {

using namespace engine;

namespace {

struct SoundSettings {
    float volume = 0;
    std::vector<std::string> clips;
};

// The JSON library finds this function by argument-dependent lookup, so it must stay in the
// namespace of SoundSettings. Since at() throws on a missing key, an incomplete file is an error
// and does not leave defaults behind.
void from_json(const nlohmann::json& json, SoundSettings& settings) {
    json.at("volume").get_to(settings.volume);
    json.at("clips").get_to(settings.clips);
}

// A made-up asset type whose loader counts its loads.
struct Counted {
    int serial;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(std::filesystem::path(GAME_TEST_DIR) / "Resources"); }
    void TearDown() override { Resources::Reset(); }
};

} // namespace

TEST_F(ResourcesTest, TextAssetIsFoundByPathWithoutExtension) {
    auto asset = Resources::Load<TextAsset>("Data/Hero");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name, "Hero");
    EXPECT_EQ(asset->text, "<HeroDB><Hero/></HeroDB>");
    // The raw bytes are three longer than the text, so the two members cannot stand in for one
    // another.
    EXPECT_EQ(asset->bytes.size(), asset->text.size() + 3);
    EXPECT_FALSE(Resources::Load<TextAsset>("Data/Missing"));
}

TEST_F(ResourcesTest, CachedAssetIsTheSameObjectUntilUnused) {
    int loads = 0;
    // The counter is raised inside the loader, so serial tells which load made an object: 1 for
    // the first, 2 for the second.
    Resources::RegisterLoader<Counted>({"xml"}, [&](const ResourceFile&) { return std::make_shared<Counted>(Counted{++loads}); });
    auto first = Resources::Load<Counted>("Data/Hero");
    EXPECT_EQ(Resources::Load<Counted>("Data/Hero"), first);
    // The test still holds the asset here, so nothing is unloaded. After the reset below the cache
    // is its last owner and one asset goes, which makes the next Load run the loader again.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
    first.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
    EXPECT_EQ(Resources::Load<Counted>("Data/Hero")->serial, 2);
}

TEST_F(ResourcesTest, DataAssetReadsIntoItsRecordType) {
    RegisterDataAsset<SoundSettings>();
    auto sound = Resources::Load<SoundSettings>("Settings/Sound");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->volume, 0.5f);
    EXPECT_EQ(sound->clips, (std::vector<std::string>{"a", "b"}));

    LogCapture capture;
    Debug::SetEcho(false);
    // A file that does not fit its record type gives a null pointer and a log entry naming the
    // file, not an exception.
    EXPECT_FALSE(Resources::Load<SoundSettings>("Settings/Broken"));
    Debug::SetEcho(true);
    EXPECT_TRUE(capture.Contains("Broken.json"));
}

TEST_F(ResourcesTest, PathsOutsideTheResourcesAreRefused) {
    LogCapture capture;
    Debug::SetEcho(false);
    // The three ways to leave the root or name nothing: climbing with "..", an absolute path and
    // an empty one. One refusal is logged for each.
    for (const char* path : {"../io/ResourcesTest", "/etc/passwd", ""}) {
        EXPECT_FALSE(Resources::Load<TextAsset>(path)) << path;
    }
    Debug::SetEcho(true);
    EXPECT_EQ(capture.Count(LogType::Error, "refused"), 3);
}

TEST_F(ResourcesTest, AddedAssetsAreFoundAndNeverUnloaded) {
    auto made = std::make_shared<TextAsset>(TextAsset{"Made", "in code", {}});
    Resources::Add<TextAsset>("Generated/Made", made);
    // Resources is now the only owner. A loaded asset would be unloaded in this state, but an
    // added one has no file to be loaded from again and must stay.
    made.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
    ASSERT_TRUE(Resources::Load<TextAsset>("Generated/Made"));
    EXPECT_EQ(Resources::Load<TextAsset>("Generated/Made")->text, "in code");
}

TEST_F(ResourcesTest, AsyncLoadCompletesInALaterFrame) {
    engine::test::TestWorld world;
    // Set again after the world is made, so the load uses this root whatever the world's own setup
    // did.
    Resources::SetRoot(std::filesystem::path(GAME_TEST_DIR) / "Resources");
    Task<std::shared_ptr<TextAsset>> load = Resources::LoadAsync<TextAsset>("Data/Hero");
    EXPECT_FALSE(load.IsCompleted());
    world.Step(1);
    ASSERT_TRUE(load.IsCompleted());
    // The asynchronous load fills the same cache, so a plain Load returns the same object.
    EXPECT_EQ(load.Result(), Resources::Load<TextAsset>("Data/Hero"));
}

} // namespace engine_io_ResourcesTest
