/*
 * Checks how the game server hands out patch files, both over HTTP and by calling PatchFolder
 * directly with hand-made requests. Over HTTP, the deploy data must point its channel at the
 * running server, while other files arrive byte for byte as they are on disk. The direct calls try
 * paths that are missing, malformed or lead out of the served folder, each of which must give 404
 * and a logged warning. A server that was given no patch folder answers 403 instead.
 */
#include "TestServer.h"

#include "VestaPatch/DeployData.h"
#include "VestaPatch/RecordFile.h"
#include "engine/core/Debug.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/HttpClient.h"
#include "gameserver/PatchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace gameserver::test::gameserver_PatchFolderTest {
namespace {

constexpr const char* Channel = "Sound_Channel_Android";
constexpr const char* ListBundle = "assets/patch_bundle/sound/json/ingamevoice";

// Mirrors the layout on disk below the served folder: PatchData becomes
// /patch/Sound_Channel_Android/1.0.0/1/PatchData.
std::string VersionPath(const std::string& name) {
    return std::string("/patch/") + Channel + "/1.0.0/1/" + name;
}

engine::HttpResponse Get(const TestServer& server, const std::string& path) {
    return engine::HttpClient::Fetch(engine::HttpRequest::Get(server.Url(path)));
}

TEST(PatchFolder, ServesTheDeployDataWithItsChannelAtThisServerAndEveryFileAsItIs) {
    TestServer server;
    const std::filesystem::path folder = server.ServeVoicePatch();

    const engine::HttpResponse deploy = Get(server, "/patch/DeployData");
    ASSERT_EQ(deploy.status, 200);
    const auto read = Orin::VestaPatch::RecordFile::FromXml<Orin::VestaPatch::DeployData>(deploy.body, "DeployData");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Channels.size(), 1u);
    // The channel's URL has to carry the base URL of this very server, otherwise a client would go
    // elsewhere for the files the deploy data lists.
    EXPECT_EQ(read->Channels[0].URL, server.server().BaseUrl() + "/patch/" + Channel);
    EXPECT_EQ(read->Channels[0].Version, 1);

    // ListBundle has directories in its name, so the loop also covers a file several levels below
    // the version folder.
    for (const std::string name : {"PatchData", "AssetBundles", ListBundle}) {
        const engine::HttpResponse file = Get(server, VersionPath(name));
        EXPECT_EQ(file.status, 200) << name;
        EXPECT_EQ(file.body, *engine::AtomicFile::Read(folder / Channel / "1.0.0" / "1" / name)) << name;
        EXPECT_EQ(file.headers.Get("content-type"), "application/octet-stream") << name;
    }
}

TEST(PatchFolder, RefusesWhatIsMissingOrLeadsOutsideTheFolder) {
    // mkdtemp writes the unique name over the six X characters in place, so it needs a writable
    // string and the result is read from the same variable.
    std::string pattern = (std::filesystem::temp_directory_path() / "patch-folder-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "patch" / Channel);
    // Only root/patch is served. This file lies right beside it, within reach of a single parent
    // segment.
    std::ofstream(root / "secret") << "outside";
    std::ofstream(root / "patch" / Channel / "file") << "inside";
    // The link lies inside the served folder but leads to its parent, so /patch/link/secret names
    // an existing file without any parent segment. Checking the text of the path alone would let
    // it through.
    std::filesystem::create_directory_symlink(root, root / "patch" / "link");
    // The folder is called without a server or client in between, so no URL handling can tidy a
    // path before it gets here.
    PatchFolder folder(root / "patch");

    struct Case {
        std::string method, path;
        int status;
    };
    // Some refused rows would reach a file that exists: the one with the single dot names the same
    // file as the first row, and the POST repeats its path exactly. Odd spelling or another method
    // is enough for a refusal.
    const Case cases[] = {
        {"GET", "/patch/" + std::string(Channel) + "/file", 200},
        {"GET", "/patch/" + std::string(Channel) + "/missing", 404},
        {"GET", "/patch/../secret", 404},
        {"GET", "/patch/" + std::string(Channel) + "/../../secret", 404},
        {"GET", "/patch/./" + std::string(Channel) + "/file", 404},
        {"GET", "/patch//secret", 404},
        {"GET", "/patch/link/secret", 404},
        {"GET", "/patch/" + std::string(Channel) + "\\..\\..\\secret", 404},
        {"GET", "/patch/", 404},
        {"POST", "/patch/" + std::string(Channel) + "/file", 404},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        HttpExchange exchange;
        exchange.method = c.method;
        exchange.path = c.path;
        const HttpAnswer answer = folder.Answer(exchange, "http://127.0.0.1:1");
        EXPECT_EQ(answer.status, c.status) << c.method << " " << c.path;
        if (answer.status == 200) {
            EXPECT_EQ(answer.body, "inside");
        }
        EXPECT_EQ(answer.body.find("outside"), std::string::npos) << c.path;
    }
    // Ten rows, one of them served, leave nine refusals with one warning each.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[GameServer] patch file"), 9);
    std::filesystem::remove_all(root);
}

TEST(PatchFolder, AnEscapedParentSegmentOverHttpIsRefusedToo) {
    TestServer server;
    server.ServeVoicePatch();
    std::ofstream(server.folder() / "secret") << "outside";
    // %2e is an escaped dot, so the segment turns into a parent segment only when the server
    // decodes the path. The check has to hold after decoding.
    const engine::HttpResponse escaped = Get(server, "/patch/%2e%2e/secret");
    EXPECT_EQ(escaped.status, 404);
    EXPECT_EQ(escaped.body.find("outside"), std::string::npos);
    // Shows that the patch folder is being served, so the 404 above is a refusal of that path and
    // not of everything.
    EXPECT_EQ(Get(server, "/patch/DeployData").status, 200);
}

TEST(PatchFolder, AServerWithoutAPatchFolderServesNoPatch) {
    TestServer server;
    const TestServer::Reply reply = server.Raw("GET", "/patch/DeployData", std::nullopt, std::nullopt);
    EXPECT_EQ(reply.statusCode, 403) << "an unknown path, as any other";
}

} // namespace
} // namespace gameserver::test::gameserver_PatchFolderTest
