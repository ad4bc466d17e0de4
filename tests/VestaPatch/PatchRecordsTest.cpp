/*
 * Pins the XML form of the three patch records and how they are read back. The sample builders
 * give one filled record of each kind, Root wraps an expected body in the common declaration and
 * namespaces, and the tests compare text in one direction and values in the other. The remaining
 * tests cover unset fields, incomplete or unknown content, unreadable files, and saving to and
 * loading from disk.
 */
#include "VestaPatch/ClientData.h"
#include "VestaPatch/DeployData.h"
#include "VestaPatch/PatchData.h"
#include "VestaPatch/RecordFile.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace VestaPatch_PatchRecordsTest {

using namespace Orin::VestaPatch;

namespace {

constexpr const char* Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
constexpr const char* Namespaces =
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";

// The attributes follow the namespaces directly, so a non-empty list has to begin with its own
// space.
std::string Root(const std::string& name, const std::string& attributes, const std::string& body) {
    return std::string(Declaration) + "<" + name + " " + Namespaces + attributes + ">\n" + body + "</" + name + ">\n";
}

PatchData SamplePatchData() {
    PatchData data;
    data.Build = "b7";
    // The ampersand makes the writer escape the value, as &amp; in the expected text, and the
    // reader undo it.
    data.Hash = "set&1";
    // 5000000000 does not fit in 32 bits, so a size narrowed on the way out or back would fail the
    // comparison.
    data.Bundles = {{"assets/patch_bundle/sound/json/eventvoice", "ab01", 5000000000LL, 3},
                    {"AssetBundles", "cd", 12, 1}};
    return data;
}

DeployData SampleDeployData() {
    // Foldout is not set here, yet the expected XML has it as true: the default is written like a
    // set value.
    DeployData deploy;
    ChannelData channel;
    channel.Name = "Sound_Channel_Android";
    channel.URL = "http://127.0.0.1:9000/patch/Sound_Channel_Android";
    channel.Build = "b7";
    channel.Version = 3;
    deploy.Channels = {channel};
    return deploy;
}

ClientData SampleClientData() {
    ClientData client;
    client.IsObsolete = true;
    client.Bundles = {"assets/a", "assets/b"};
    return client;
}

} // namespace

TEST(PatchRecords, EachRecordHasItsXmlFormAndReadsBackEqual) {
    const std::string patchXml = Root("PatchData", " Build=\"b7\" Hash=\"set&amp;1\"",
                                      "  <Bundles>\n"
                                      "    <Bundle Name=\"assets/patch_bundle/sound/json/eventvoice\" Hash=\"ab01\" "
                                      "Size=\"5000000000\" Version=\"3\" />\n"
                                      "    <Bundle Name=\"AssetBundles\" Hash=\"cd\" Size=\"12\" Version=\"1\" />\n"
                                      "  </Bundles>\n");
    const std::string deployXml =
        Root("DeployData", "",
             "  <Channels>\n"
             "    <Channel Name=\"Sound_Channel_Android\" URL=\"http://127.0.0.1:9000/patch/Sound_Channel_Android\" "
             "Build=\"b7\" Version=\"3\" Foldout=\"true\" />\n"
             "  </Channels>\n");
    const std::string clientXml = Root("ClientData", " IsObsolete=\"true\"",
                                       "  <Bundles>\n"
                                       "    <string>assets/a</string>\n"
                                       "    <string>assets/b</string>\n"
                                       "  </Bundles>\n");

    // The comparison is on the whole text, so attribute order, indentation and the final line
    // break are all part of the format.
    EXPECT_EQ(RecordFile::ToXml(SamplePatchData()), patchXml);
    EXPECT_EQ(RecordFile::ToXml(SampleDeployData()), deployXml);
    EXPECT_EQ(RecordFile::ToXml(SampleClientData()), clientXml);
    EXPECT_EQ(RecordFile::FromXml<PatchData>(patchXml, "patch"), SamplePatchData());
    EXPECT_EQ(RecordFile::FromXml<DeployData>(deployXml, "deploy"), SampleDeployData());
    auto client = RecordFile::FromXml<ClientData>(clientXml, "client");
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->IsObsolete);
    EXPECT_EQ(client->Bundles, SampleClientData().Bundles);
}

// An unset optional loses its attribute altogether, while an empty list still writes its element.
// Reading must then give back an unset Build, not an empty string.
TEST(PatchRecords, NoneIsLeftOutAndReadsBackAsNone) {
    PatchData data;
    data.Hash = "h";
    const std::string xml = RecordFile::ToXml(data);
    EXPECT_EQ(xml, Root("PatchData", " Hash=\"h\"", "  <Bundles />\n"));
    auto back = RecordFile::FromXml<PatchData>(xml, "patch");
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->Build);
    EXPECT_EQ(*back, data);
}

TEST(PatchRecords, MissingContentKeepsTheConstructorsValuesAndUnknownContentIsIgnored) {
    // The root has no declaration or namespaces, and both an unknown element and an unknown
    // attribute are present; none of this may make the read fail.
    auto deploy = RecordFile::FromXml<DeployData>(
        "<DeployData><Extra a=\"1\"/><Channels><Channel Name=\"c\" Colour=\"red\"/></Channels></DeployData>", "deploy");
    ASSERT_TRUE(deploy);
    ASSERT_EQ(deploy->Channels.size(), 1u);
    const ChannelData& channel = deploy->Channels[0];
    EXPECT_EQ(channel.Name, "c");
    // Values that the XML lacks must come from the constructor, so the URL is the default one and
    // not an empty string.
    EXPECT_EQ(channel.URL, ChannelData::DefaultUrl);
    EXPECT_FALSE(channel.Build);
    EXPECT_EQ(channel.Version, 0);
    EXPECT_TRUE(channel.Foldout);
    EXPECT_EQ(RecordFile::ToXml(*deploy).find("IsEdit"), std::string::npos) << "the editor flag never reaches the file";
}

// Every case must fail for both record types. The number case has a PatchData root, so ClientData
// already has the wrong root there.
TEST(PatchRecords, AMissingOrMalformedFileGivesNone) {
    engine::test::TestWorld world;
    const auto folder = world.persistentPath();
    // The description doubles as the file name. Without content no file is written, which is
    // different from the empty file of the next case.
    struct Case {
        const char* what;
        std::optional<std::string> content;
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"not XML", "PatchData"},
        {"another root", "<DeployData><Channels/></DeployData>"},
        {"a bad number", "<PatchData><Bundles><Bundle Name=\"a\" Size=\"big\"/></Bundles></PatchData>"},
        {"cut short", "<PatchData Hash=\"h\"><Bundles><Bundle"},
    };
    engine::Debug::SetEcho(false);
    for (const Case& c : cases) {
        const auto path = folder / c.what;
        if (c.content) std::ofstream(path, std::ios::binary) << *c.content;
        EXPECT_FALSE(PatchData::LoadAtPath(path.string(), false)) << c.what;
        // The flag goes with the form of the path: true for a file URL, false for a plain path.
        EXPECT_FALSE(PatchData::LoadAtPath("file://" + path.string(), true)) << c.what;
        EXPECT_FALSE(ClientData::LoadAtPath(path.string())) << c.what;
    }
    engine::Debug::SetEcho(true);
}

TEST(PatchRecords, SavedRecordsLoadBackFromTheirFiles) {
    engine::test::TestWorld world;
    const std::string path = (world.persistentPath() / "AssetBundles" / "PatchData").string();
    // The order matters: this save must come first, while the folder is still absent, because
    // saving the client data creates it.
    EXPECT_FALSE(SamplePatchData().Save(path)) << "a patch data does not create its folder";
    ASSERT_TRUE(SampleClientData().Save((world.persistentPath() / "AssetBundles" / "ClientData").string()))
        << "a client data does";
    ASSERT_TRUE(SamplePatchData().Save(path));
    EXPECT_EQ(PatchData::LoadAtPath(path, false), SamplePatchData());
    EXPECT_EQ(PatchData::LoadAtPath("file://" + path, true), SamplePatchData());
}

} // namespace VestaPatch_PatchRecordsTest
