/*
 * Asset folders are built into versioned bundle folders, and the results are read back through the
 * engine's own loaders. The tests follow a build outward: the contents of single bundles and the
 * manifest, what a second version rewrites, which inputs are refused, and finally a device that
 * patches itself from the served folder. Bundles are looked up under channel, build and version,
 * so the version in a bundle's record tells which folder holds its file.
 */
#include "PatchFixture.h"

#include "VestaPatch/BundleHash.h"
#include "VestaPatch/DeployData.h"
#include "VestaPatch/RecordFile.h"
#include "VestaPatch/VestaPatcher.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/AssetBundleManifest.h"
#include "engine/io/TextAsset.h"
#include "engine/render/Sprite.h"

#include "support/SampleFiles.h"

#include <gtest/gtest.h>

namespace VestaPatch_BundleBuilderTest {

using namespace Orin::VestaPatch;
using engine::test::SampleFiles;

namespace {

// A bundle's name is its asset's path in lower case without the extension, so Hello.wav ends up in
// assets/patch_bundle/sound/eventvoice/hello. The 8000 argument gives a clip of one second, as the
// first test expects.
const std::map<std::string, std::string> Voices = {
    {"Assets/Patch_Bundle/Sound/Json/EventVoice.json", R"({"list": ["Hello"]})"},
    {"Assets/Patch_Bundle/Sound/EventVoice/Hello.wav", SampleFiles::Wav(8000, '\1')},
    {"Assets/Patch_Bundle/Art/Portrait.png", SampleFiles::PngHeader(48, 64)},
};

class BundleBuilderTest : public test::PatchFixture {
protected:
    // A version's folder holds only the bundles written for that version, so the caller must pass
    // the version from the bundle's record, not the newest one.
    std::shared_ptr<engine::AssetBundle> Open(const std::string& name, int version) {
        return engine::AssetBundle::LoadFromFile(patchFolder / Channel / Build / std::to_string(version) / name);
    }
    // Returns the builder's error to the caller instead of failing the test, which is what the
    // refusal cases need.
    engine::Result<PatchData> TryBuild(const std::map<std::string, std::string>& assets,
                                       std::map<std::string, std::vector<std::string>> dependencies = {}) {
        const auto source = world.persistentPath() / "try";
        // The source folder is emptied for each try; otherwise assets from the previous case would
        // join this build and could change the reason for the refusal. The output folder is left
        // alone.
        std::filesystem::remove_all(source);
        std::filesystem::create_directories(source);
        for (const auto& [path, bytes] : assets)
            Write(source / path, bytes);
        return BundleBuilder::Build({source, patchFolder, Channel, Build, 1, "http://host/patch", dependencies});
    }
};

} // namespace

TEST_F(BundleBuilderTest, ABuiltBundleLoadsBackItsClipsSpritesAndTexts) {
    const PatchData data = BuildVersion(
        1, Voices, {{"assets/patch_bundle/sound/eventvoice/hello", {"assets/patch_bundle/sound/json/eventvoice"}}});
    // Three assets give one bundle each, and the manifest is the fourth.
    ASSERT_EQ(data.Bundles.size(), 4u);

    auto voice = Open("assets/patch_bundle/sound/eventvoice/hello", 1);
    ASSERT_TRUE(voice);
    auto clip = voice->LoadAsset<engine::AudioClip>("hello");
    ASSERT_TRUE(clip);
    // The clip is looked up in lower case but keeps the case of its source file as its name.
    EXPECT_EQ(clip->name, "Hello");
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    EXPECT_EQ(voice->dependencies(), std::vector<std::string>{"assets/patch_bundle/sound/json/eventvoice"});

    auto list = Open("assets/patch_bundle/sound/json/eventvoice", 1)->LoadAsset<engine::TextAsset>("eventvoice");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->text, R"({"list": ["Hello"]})");

    auto portrait = Open("assets/patch_bundle/art/portrait", 1)->LoadAsset<engine::Sprite>("portrait");
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->size, engine::Vector2(48, 64));

    auto manifest = Open("AssetBundles", 1)->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest);
    // The manifest lists the three asset bundles and leaves itself out.
    EXPECT_EQ(manifest->GetAllAssetBundles().size(), 3u);
    EXPECT_EQ(manifest->GetDirectDependencies("assets/patch_bundle/sound/eventvoice/hello"),
              std::vector<std::string>{"assets/patch_bundle/sound/json/eventvoice"});

    // This loop covers the manifest bundle too. Clients compare these sizes and hashes with what
    // they download, so they must describe the file as written, not the source asset.
    for (const BundleData& bundle : data.Bundles) {
        const auto file = Read(patchFolder / Channel / Build / "1" / *bundle.Name);
        ASSERT_TRUE(file) << *bundle.Name;
        EXPECT_EQ(bundle.Size, static_cast<std::int64_t>(file->size()));
        EXPECT_EQ(bundle.Hash, BundleHash::Of(*file)) << "the hex SHA-256 of the file";
        EXPECT_EQ(bundle.Version, 1);
    }
    EXPECT_EQ(data.Hash, BundleBuilder::SetHash(data.Bundles));
}

// Version 2 changes one image. Only that bundle moves to version 2; the others keep version 1 in
// the new record and are still fetched from the version 1 folder, so that folder must stay
// published.
TEST_F(BundleBuilderTest, ALaterVersionWritesOnlyWhatChangedAndUpdatesTheDeployData) {
    BuildVersion(1, Voices);
    auto changed = Voices;
    changed["Assets/Patch_Bundle/Art/Portrait.png"] = SampleFiles::PngHeader(96, 128);
    const PatchData second = BuildVersion(2, changed);
    EXPECT_EQ(FindBundle(second.Bundles, "assets/patch_bundle/art/portrait")->Version, 2);
    EXPECT_EQ(FindBundle(second.Bundles, "assets/patch_bundle/sound/eventvoice/hello")->Version, 1);
    // The manifest holds bundle names and dependencies, not contents. A changed image alters
    // neither, so the manifest isn't written again.
    EXPECT_EQ(FindBundle(second.Bundles, "AssetBundles")->Version, 1) << "the same bundles and dependencies";
    EXPECT_FALSE(std::filesystem::exists(patchFolder / Channel / Build / "2" / "assets/patch_bundle/sound"));

    auto deploy = RecordFile::Load<DeployData>(patchFolder / "DeployData");
    ASSERT_TRUE(deploy);
    const ChannelData* channel = deploy->FindChannel(Channel);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->Version, 2);
    EXPECT_EQ(channel->Build, Build);
    // The URL stops at the channel; build, version and bundle name follow it in a file's path.
    EXPECT_EQ(channel->URL, server.Url("/patch/") + Channel);
    // The second build updates the channel's entry; appending would leave two entries of the same
    // name.
    EXPECT_EQ(deploy->Channels.size(), 1u);
}

// Each case breaks one rule. Hello.wav and Hello.png collide because dropping the extension makes
// both assets/hello. The last two differ in where the bad name stands: as the target of a
// dependency, or as the bundle that has dependencies.
TEST_F(BundleBuilderTest, FoldersThatCannotBeBuiltAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> assets;
        std::map<std::string, std::vector<std::string>> dependencies;
        const char* reason;
    } cases[] = {
        {"no assets", {}, {}, "holds no assets"},
        {"an unknown kind", {{"Assets/Model.fbx", "x"}}, {}, "of no asset kind"},
        {"a name outside the set", {{"Assets/My Voice.wav", "x"}}, {}, "bundle names are"},
        {"two assets in one bundle", {{"Assets/Hello.wav", "x"}, {"Assets/Hello.png", "y"}}, {}, "would both be"},
        {"an unknown dependency",
         {{"Assets/Hello.wav", "x"}},
         {{"assets/hello", {"assets/missing"}}},
         "no other bundle"},
        {"dependencies of no bundle", {{"Assets/Hello.wav", "x"}}, {{"assets/other", {}}}, "no bundle of the build"},
    };
    for (const Case& c : cases) {
        engine::Result<PatchData> built = TryBuild(c.assets, c.dependencies);
        // This has to be an ASSERT, since the error text below exists only when the build failed.
        ASSERT_FALSE(built) << c.what;
        EXPECT_NE(built.Error().find(c.reason), std::string::npos) << c.what << ": " << built.Error();
    }
    // Checked once after all the cases, so deploy data written by any of them would show here.
    EXPECT_FALSE(std::filesystem::exists(patchFolder / "DeployData")) << "nothing is written";
}

// The whole path in one test: build, serve, patch automatically, then load as the game would.
TEST_F(BundleBuilderTest, AFreshDevicePatchedFromTheBuiltFolderLoadsTheClipFromItsPersistentCopy) {
    BuildVersion(1, Voices);
    Serve();
    VestaPatchData settings = FastSettings();
    settings.patchAutoPatch = true;
    InitPatcher(settings);
    ASSERT_TRUE(Step([] { return VestaPatcher::PatchReport() && VestaPatcher::PatchReport()->IsFinal; }));
    ASSERT_TRUE(VestaPatcher::IsPatched());

    // Passing false refuses an obsolete record, so the list used here is the one the patch has
    // just stored. The bundle is on it, and its path therefore leads to the persistent folder.
    auto client = ClientData::GetOrCreate(false);
    const std::string path = client->GetAssetBundlePath("assets/patch_bundle/sound/eventvoice/hello");
    EXPECT_EQ(path, PersistentBundle("assets/patch_bundle/sound/eventvoice/hello").string());
    auto bundle = engine::AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle);
    auto clip = bundle->LoadAsset<engine::AudioClip>("hello");
    ASSERT_TRUE(clip);
    // The clip carries the source file's bytes unchanged through building, download and loading.
    EXPECT_EQ(*clip->data, SampleFiles::Wav(8000, '\1'));
}

} // namespace VestaPatch_BundleBuilderTest
