/*
 * Checks asset bundles from writing through loading to unloading. AssetBundleFormat::Write makes
 * the bytes, AssetBundle opens them from memory or a file, and LoadAsset then turns single entries
 * into typed objects. VoiceBundle supplies the common sample with one audio, one sprite and one
 * text entry. Other tests build damaged, scene, manifest and template bundles. A bundle that
 * cannot be opened comes back as none with an error in the log, so these tests check both.
 */
#include "engine/io/AssetBundle.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/io/AssetBundleManifest.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "engine/render/Sprite.h"
#include "support/SampleFiles.h"
#include "support/TestWorld.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine_io_AssetBundleTest {

using namespace engine;
using engine::test::SampleFiles;

namespace {

// Hello.wav and Hello.png share a stem on purpose: asking for hello has to pick by the requested
// type. The text starts with the three bytes of a UTF-8 byte-order mark.
std::string VoiceBundle() {
    return AssetBundleFormat::Write(
        "assets/voice/hello", {"assets/shared/font"},
        {{"Assets/Voice/Hello.wav", BundleAssetKind::Audio, SampleFiles::Wav(4000)},
         {"Assets/Voice/Hello.png", BundleAssetKind::Sprite, SampleFiles::PngHeader(64, 32)},
         {"Assets/Voice/Lines.json", BundleAssetKind::Text, "\xEF\xBB\xBF{\"list\": []}"}});
}

// Creates missing parent folders first, since opening a stream does not. The stream is a temporary
// and closes within the statement, so the file is complete when this returns.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace

TEST(AssetBundle, LoadsEachKindAsItsTypeByPathStemOrFullPathInAnyCase) {
    auto bundle = AssetBundle::LoadFromMemory(VoiceBundle(), "hello.bundle");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "assets/voice/hello");
    EXPECT_EQ(bundle->dependencies(), std::vector<std::string>{"assets/shared/font"});
    // Names keep their original case and the order in which they were written, although lookups
    // ignore case.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"Assets/Voice/Hello.wav", "Assets/Voice/Hello.png",
                                                                    "Assets/Voice/Lines.json"}));
    EXPECT_FALSE(bundle->isStreamedSceneAssetBundle());

    // The bare stem matches the WAV here because an AudioClip is asked for. The object's name is
    // the file stem in its stored case.
    auto clip = bundle->LoadAsset<AudioClip>("hello");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Hello");
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    ASSERT_TRUE(clip->data);
    EXPECT_EQ(*clip->data, SampleFiles::Wav(4000)) << "the clip keeps its file for the player";
    EXPECT_EQ(bundle->LoadAsset<AudioClip>("ASSETS/VOICE/HELLO.WAV"), clip) << "the same object while loaded";

    auto sprite = bundle->LoadAsset<Sprite>("Assets/Voice/Hello.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size, Vector2(64, 32));
    ASSERT_TRUE(sprite->data);

    // A path without its extension is accepted too.
    auto lines = bundle->LoadAsset<TextAsset>("assets/voice/lines");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->name, "Lines");
    EXPECT_EQ(lines->text, "{\"list\": []}") << "the byte-order mark is dropped from the text";
    // The raw bytes keep the mark, so they are three longer than the text.
    EXPECT_EQ(lines->bytes.size(), lines->text.size() + 3);
}

TEST(AssetBundle, AWrongTypeOrAMissingNameGivesNone) {
    auto bundle = AssetBundle::LoadFromMemory(VoiceBundle(), "hello.bundle");
    ASSERT_TRUE(bundle);
    // The entry exists but holds audio, so the type check must refuse it and not hand over its
    // bytes as text.
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("Assets/Voice/Hello.wav"));
    EXPECT_FALSE(bundle->LoadAsset<Sprite>("lines"));
    EXPECT_FALSE(bundle->LoadAsset<AudioClip>("goodbye"));
    EXPECT_FALSE(bundle->Contains("goodbye"));
    EXPECT_TRUE(bundle->Contains("HELLO"));
}

TEST(AssetBundle, OpensAFileAtAByteOffset) {
    TempFolder folder;
    // The bundle starts after 100 filler bytes, as when it is packed inside a larger file.
    Write(folder.path / "voice.bundle", std::string(100, 'x') + VoiceBundle());
    LogCapture log;
    Debug::SetEcho(false);
    // The offset defaults to the start of the file, where the filler stands in place of the
    // header.
    EXPECT_FALSE(AssetBundle::LoadFromFile(folder.path / "voice.bundle"));
    EXPECT_TRUE(log.Contains("voice.bundle")) << "the error names the file";
    // An offset that does not point at a header is refused in the same way, as is a missing file.
    EXPECT_FALSE(AssetBundle::LoadFromFile(folder.path / "voice.bundle", 1000));
    EXPECT_FALSE(AssetBundle::LoadFromFile(folder.path / "missing.bundle"));
    Debug::SetEcho(true);
    auto bundle = AssetBundle::LoadFromFile(folder.path / "voice.bundle", 100);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->LoadAsset<AudioClip>("hello"));
}

TEST(AssetBundle, DamagedBytesAreRefusedWithTheirFaultNamed) {
    const std::string good = VoiceBundle();
    // Wraps any JSON in a valid header with no data after it, so a case can fail on its manifest
    // alone. The layout is the four magic letters, version byte 1, three zero bytes, the JSON
    // length in four bytes and then the JSON.
    auto manifest = [](const std::string& json) {
        std::string out = "VBND\x01";
        // The zeros are appended separately because a string built from a literal stops at the
        // first zero byte.
        out += std::string(3, '\0');
        // Writes the length with its lowest byte first: 300 is 0x12C and becomes 2C 01 00 00.
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>(json.size() >> (8 * i) & 0xFF);
        return out + json;
    };
    // The cases go through the format from front to back: magic, version, manifest length, JSON
    // syntax, required fields and then asset ranges. Since manifest adds no data, even a size of 1
    // at offset 0 lies outside. The last case cuts ten bytes from the good bundle, which leaves
    // its manifest whole but its last asset short.
    struct Case {
        const char* what;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"empty", "", "no \"VBND\" header"},
        {"other magic", "PK\x03\x04" + good.substr(4), "no \"VBND\" header"},
        {"newer version", good.substr(0, 4) + "\x02" + good.substr(5), "format version 2"},
        {"manifest past the end", good.substr(0, 200), "runs past the end"},
        {"manifest not JSON", manifest("{\"name\":"), "not JSON"},
        {"no name", manifest(R"({"dependencies": [], "assets": []})"), "names no bundle"},
        {"no asset list", manifest(R"({"name": "a", "dependencies": []})"), "does not fit the format"},
        {"unknown kind", manifest(R"({"name": "a", "dependencies": [], "assets": [
            {"path": "x.bin", "kind": "mesh", "offset": 0, "size": 0}]})"),
         "unknown kind 'mesh'"},
        {"asset past the data", manifest(R"({"name": "a", "dependencies": [], "assets": [
            {"path": "x.txt", "kind": "text", "offset": 0, "size": 1}]})"),
         "outside the data section"},
        {"negative offset", manifest(R"({"name": "a", "dependencies": [], "assets": [
            {"path": "x.txt", "kind": "text", "offset": -1, "size": 0}]})"),
         "outside the data section"},
        {"listed twice", manifest(R"({"name": "a", "dependencies": [], "assets": [
            {"path": "x.txt", "kind": "text", "offset": 0, "size": 0},
            {"path": "x.txt", "kind": "text", "offset": 0, "size": 0}]})"),
         "listed twice"},
        {"truncated data", good.substr(0, good.size() - 10), "outside the data section"},
    };
    Debug::SetEcho(false);
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one error below cannot include messages
        // from earlier cases.
        LogCapture log;
        EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes, "broken.bundle")) << c.what;
        // Exactly one error must carry the name given to the load, so a fault is neither silent
        // nor reported twice under that name.
        EXPECT_EQ(log.Count(LogType::Error, "broken.bundle"), 1) << c.what;
        EXPECT_TRUE(log.Contains(c.fault)) << c.what << ": " << (log.Entries().empty() ? "" : log.Entries()[0].message);
    }
    Debug::SetEcho(true);
}

TEST(AssetBundle, UnloadDropsTheBytesAndWithAllObjectsEmptiesWhatWasLoaded) {
    auto keep = AssetBundle::LoadFromMemory(VoiceBundle(), "keep.bundle");
    auto clipKept = keep->LoadAsset<AudioClip>("hello");
    // Without the flag only the bundle itself lets go of its bytes. The clip loaded before stays
    // complete.
    keep->Unload(false);
    EXPECT_FALSE(keep->isLoaded());
    EXPECT_FALSE(keep->LoadAsset<AudioClip>("hello")) << "nothing loads from an unloaded bundle";
    ASSERT_TRUE(clipKept->data) << "loaded objects stay usable";

    auto drop = AssetBundle::LoadFromMemory(VoiceBundle(), "drop.bundle");
    auto clip = drop->LoadAsset<AudioClip>("hello");
    auto text = drop->LoadAsset<TextAsset>("lines");
    // With the flag the loaded objects are emptied in place. Pointers held elsewhere stay usable
    // but find no content, so code that keeps an asset must expect this.
    drop->Unload(true);
    EXPECT_FALSE(clip->data);
    EXPECT_TRUE(text->text.empty());
}

TEST(AssetBundle, SceneBundlesNameTheirScenes) {
    // The scene entry has no bytes. Its path alone is what the bundle provides.
    auto bundle = AssetBundle::LoadFromMemory(
        AssetBundleFormat::Write("assets/scenes/demo", {}, {{"Assets/Scenes/Demo.scene", BundleAssetKind::Scene, ""}}),
        "demo.bundle");
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->isStreamedSceneAssetBundle());
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"Assets/Scenes/Demo.scene"});
    // Scenes are listed apart from assets, so code that walks the asset names does not meet them.
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
}

TEST(AssetBundle, TheManifestAssetGivesDirectAndAllDependencies) {
    AssetBundleManifest made;
    made.Add("voice/a", {"shared/font", "shared/ui"});
    // This closes a loop: voice/a needs shared/ui, which needs voice/a again. Following the
    // dependencies must still come to an end.
    made.Add("shared/ui", {"shared/font", "voice/a"});
    made.Add("shared/font", {});
    auto bundle = AssetBundle::LoadFromMemory(
        AssetBundleFormat::Write("AssetBundles", {},
                                 {{"AssetBundleManifest", BundleAssetKind::Manifest, made.ToJson()}}),
        "AssetBundles");
    ASSERT_TRUE(bundle);
    auto manifest = bundle->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest);
    // The names come back sorted, not in the order they were added above.
    EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"shared/font", "shared/ui", "voice/a"}));
    EXPECT_EQ(manifest->GetDirectDependencies("voice/a"), (std::vector<std::string>{"shared/font", "shared/ui"}));
    // From voice/a the walk finds shared/font twice, directly and through shared/ui, and also
    // reaches voice/a itself.
    EXPECT_EQ(manifest->GetAllDependencies("voice/a"), (std::vector<std::string>{"shared/font", "shared/ui"}))
        << "each once, the cycle back to the bundle itself ends";
    // An unknown bundle gives an empty list, so a caller cannot tell it from one without
    // dependencies.
    EXPECT_TRUE(manifest->GetDirectDependencies("other").empty());
}

TEST(AssetBundle, LoadFromFileAsyncCompletesInALaterFrame) {
    test::TestWorld world;
    Write(world.persistentPath() / "voice.bundle", VoiceBundle());
    auto task = AssetBundle::LoadFromFileAsync(world.persistentPath() / "voice.bundle");
    // Even a small file must not be ready within the call, so callers can rely on the result
    // coming in a later frame.
    EXPECT_FALSE(task.IsCompleted());
    world.Step(1);
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_TRUE(task.Result());
    // Loading an asset is a second task with its own wait, so a full load takes two steps here.
    auto clip = task.Result()->LoadAssetAsync<AudioClip>("hello");
    world.Step(1);
    ASSERT_TRUE(clip.IsCompleted());
    EXPECT_TRUE(clip.Result());
}

TEST(AssetBundle, LoadAnyAssetGivesEachKindAsItsOwnType) {
    auto bundle = AssetBundle::LoadFromMemory(VoiceBundle(), "hello.bundle");
    ASSERT_TRUE(bundle);
    // Two entries have the stem hello. With no type to choose by, this gives the audio entry,
    // which was written first.
    const AnyAsset clip = bundle->LoadAnyAsset("hello");
    ASSERT_TRUE(clip);
    // Both ways of loading share what is already loaded, so mixing them makes no second copy.
    EXPECT_EQ(clip.As<AudioClip>(), bundle->LoadAsset<AudioClip>("hello")) << "the same object as the typed load";
    EXPECT_EQ(clip.As<TextAsset>(), nullptr) << "none as another type";
    EXPECT_EQ(bundle->LoadAnyAsset("lines").As<TextAsset>()->text, "{\"list\": []}");
    EXPECT_FALSE(bundle->LoadAnyAsset("missing"));
}

TEST(AssetBundle, ATemplateAssetIsTheRegisteredBuilderItNames) {
    test::TestWorld world;
    // A template entry holds no object data, only the name of a builder. That builder must be
    // registered under the same name before the asset is loaded.
    Resources::Add<Template>(
        "Demo/Cube", std::make_shared<Template>([](Transform* parent) { return GameObject::Create("Cube", parent); }));
    // The first entry ends with a line break, which must be dropped for the name to match
    // Demo/Cube. The second names a builder that nobody registers.
    auto bundle = AssetBundle::LoadFromMemory(
        AssetBundleFormat::Write("assets/demo/cube", {},
                                 {{"Assets/Demo/Cube.prefab", BundleAssetKind::Template, "Demo/Cube\n"},
                                  {"Assets/Demo/Ghost.prefab", BundleAssetKind::Template, "Demo/Ghost"}}),
        "cube.bundle");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(AssetBundleFormat::KindForExtension("prefab"), BundleAssetKind::Template);
    std::shared_ptr<Template> cube = bundle->LoadAsset<Template>("cube");
    // Two separate checks: the pointer tells whether the asset was found, and the template itself
    // tells whether it holds a builder.
    ASSERT_TRUE(cube && *cube);
    GameObject* made = Instantiate(*cube);
    ASSERT_NE(made, nullptr);
    // Instantiate adds the suffix to the name Cube that the builder gave.
    EXPECT_EQ(made->name, "Cube(Clone)");

    LogCapture log;
    // The bundle opened without trouble although it contains this entry. The missing builder shows
    // only when the asset is asked for.
    EXPECT_FALSE(bundle->LoadAsset<Template>("ghost"));
    EXPECT_EQ(log.Count(LogType::Error, "names the template 'Demo/Ghost', which this program has not registered"), 1);
    bundle->Unload(true);
    // The pointer is still valid here, but the template behind it has lost its builder, so it has
    // to be tested again before use.
    EXPECT_FALSE(*cube) << "unloaded with the bundle's loaded objects";
}

} // namespace engine_io_AssetBundleTest
