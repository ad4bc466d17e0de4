/*
 * Checks the helpers that build paths and addresses, the rules for bundle names, and the two ways
 * of downloading. Bundle bytes are fetched with a number of attempts, where a failed request is
 * followed by a wait and an empty reply is not. Records such as PatchData are fetched and parsed,
 * and an error is logged with no record as the result. The local server plays scripted replies per
 * path, while the fixture's log and list of worker waits show what each attempt did.
 */
#include "PatchFixture.h"

#include "VestaPatch/VestaPatchUtility.h"
#include "engine/io/Application.h"

#include <gtest/gtest.h>

namespace VestaPatch_VestaPatchUtilityTest {

using namespace Orin::VestaPatch;
using engine::LogType;
using engine::test::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

// The default limits with this whole time-out.
DownloadLimits Timed(float seconds) {
    DownloadLimits limits;
    limits.timeoutSeconds = seconds;
    return limits;
}

class VestaPatchUtilityTest : public test::PatchFixture {
protected:
    // The count is the number of requests in total, not of extra ones after the first: 3 gives up
    // to three requests and 0 gives none.
    std::optional<std::string> Download(const std::string& path, int retryCount, float timeout = 5) {
        return Await(VestaPatchUtility::DownloadBytesAsync(server.Url(path), retryCount, Timed(timeout)));
    }
};

Reply Status(int status) {
    return {status, {}, "error page"};
}

} // namespace

TEST_F(VestaPatchUtilityTest, PathsOfTheFilesAndTheBuildOutput) {
    const std::string persistent = engine::Application::persistentDataPath();
    ChannelData channel;
    channel.URL = "http://host/patch/c";
    channel.Build = "b1";
    // The channel's version 4 ends up in the PatchData address, whereas the bundle address takes
    // the 2 from the bundle's own record, giving b1/2/assets/a under the same channel.
    channel.Version = 4;
    struct Case {
        std::string actual, expected;
    } cases[] = {
        {VestaPatchUtility::GetPersistentPatchDataPath(), persistent + "/AssetBundles/PatchData"},
        {VestaPatchUtility::GetPersistentClientDataPath(), persistent + "/AssetBundles/ClientData"},
        {VestaPatchUtility::GetPersistentBundlePath("assets/a"), persistent + "/AssetBundles/assets/a"},
        {VestaPatchUtility::GetStreamingAssetsPatchDataPath(),
         "jar:file://" + engine::Application::dataPath() + "!/assets/AssetBundles/PatchData"},
        {VestaPatchUtility::GetStreamingAssetsBundlePath("assets/a"),
         engine::Application::streamingAssetsPath() + "/AssetBundles/assets/a"},
        {VestaPatchUtility::GetBuildDataPath("out"), "out/BuildData"},
        {VestaPatchUtility::GetDeployDataPath("out"), "out/DeployData"},
        {VestaPatchUtility::GetOutputFullPath("out/Android", 3), "out/Android/Full/3"},
        {VestaPatchUtility::GetFullPatchDataFilePath("out/Android", 3), "out/Android/Full/3/PatchData"},
        {VestaPatchUtility::GetOutputPackagePath("out/Android", 3), "out/Android/Package/3"},
        {VestaPatchUtility::GetPackagePatchDataFilePath("out/Android", 3), "out/Android/Package/3/PatchData"},
        {VestaPatchUtility::GetServerPatchDataUrl(channel), "http://host/patch/c/b1/4/PatchData"},
        {VestaPatchUtility::GetServerBundleUrl(channel, {"assets/a", "h", 1, 2}), "http://host/patch/c/b1/2/assets/a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // The packaged PatchData path is a jar address, which ordinary file calls cannot open, so the
    // engine has to map it back to a file under the streaming assets.
    EXPECT_EQ(std::optional<std::string>(
                  engine::Application::LocalFileForUrl(VestaPatchUtility::GetStreamingAssetsPatchDataPath())->string()),
              engine::Application::streamingAssetsPath() + "/AssetBundles/PatchData")
        << "the packaged address reads the streaming assets";
}

// Both functions must agree on each name: a refused name also gets no path. AssetBundles passes in
// spite of its capitals, while assets/A does not. ClientData is refused too; as a bundle it would
// land on the very path that GetPersistentClientDataPath returns and overwrite that record.
TEST_F(VestaPatchUtilityTest, BundleNamesAreLowerCaseSegmentsThatStayInsideTheFolder) {
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"assets/patch_bundle/sound/json/eventvoice", true},
        {"voice-01.v2", true},
        {"AssetBundles", true},
        {"", false},
        {"/etc/passwd", false},
        {"assets//a", false},
        {"assets/./a", false},
        {"../outside", false},
        {"assets/../../outside", false},
        {"assets\\a", false},
        {"C:/windows", false},
        {"assets/A", false},
        {"assets/a b", false},
        {"assets/a/", false},
        {"ClientData", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VestaPatchUtility::IsValidBundleName(c.name), c.valid) << c.name;
        EXPECT_EQ(VestaPatchUtility::GetSafePersistentBundlePath(c.name).has_value(), c.valid) << c.name;
    }
    // A link planted inside the folder does not lead outside it.
    const std::filesystem::path folder = VestaPatchUtility::GetPersistentBundleFolder();
    std::filesystem::create_directories(folder);
    std::filesystem::create_directory_symlink(world.persistentPath().parent_path(), folder / "escape");
    // The name escape/x by itself keeps to the lower-case segment form, so the refusal has to come
    // from resolving the path on disk.
    EXPECT_FALSE(VestaPatchUtility::GetSafePersistentBundlePath("escape/x"));
}

// An empty body with status 200 uses up an attempt like a failure does, but adds no wait: three
// attempts give three requests, three warnings and an empty wait list.
TEST_F(VestaPatchUtilityTest, EmptyRepliesAreRetriedAtOnceAndGiveNoneAfterTheLast) {
    server.Script("/empty", {200, {}, ""});
    EXPECT_FALSE(Download("/empty", 3));
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(log.Count(LogType::Warning, "No data received from: " + server.Url("/empty")), 3);
    EXPECT_TRUE(WorkerWaits().empty());
}

TEST_F(VestaPatchUtilityTest, AFailedRequestWaitsHalfASecondBeforeTheNext) {
    // The first request gets the 404 and the second the bytes, so one wait of 500 ms lies between
    // them and the third attempt is not needed.
    server.ScriptSequence("/bundle", {Status(404), {200, {}, "bytes"}});
    EXPECT_EQ(Download("/bundle", 3), "bytes");
    EXPECT_EQ(WorkerWaits(), std::vector<int>{500});
    EXPECT_EQ(
        log.Count(LogType::Warning, "[Retry 1] Failed to download: " + server.Url("/bundle") + " \nHTTP status 404"),
        1);

    server.Script("/gone", Status(500));
    EXPECT_FALSE(Download("/gone", 2));
    // The list runs on from the first download: one wait from there and two from the failed
    // attempts here.
    EXPECT_EQ(WorkerWaits(), (std::vector<int>{500, 500, 500})) << "the last failure waits too";
    EXPECT_FALSE(Download("/gone", 0));
    // Two requests for /bundle and two for /gone make four, so the call with a count of 0 added
    // none.
    EXPECT_EQ(server.Requests().size(), 4u) << "no request for a count of 0";
}

TEST_F(VestaPatchUtilityTest, ATimeOutOrADroppedConnectionIsAFailedRequest) {
    // The reply is held back far longer than the 0.3 s limit used below, so the time-out ends the
    // request first.
    Reply slow{200, {}, "late", 3000};
    Reply dropped;
    dropped.behaviour = LoopbackHttpServer::Behaviour::CloseEarly;
    // The connection ends before the whole body has arrived; the part that did arrive must not be
    // returned as if it were the bundle.
    Reply truncated{200, {}, "twelve bytes"};
    truncated.behaviour = LoopbackHttpServer::Behaviour::TruncateBody;
    server.Script("/slow", slow);
    server.Script("/dropped", dropped);
    server.Script("/truncated", truncated);
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {{"/slow", "request time-out"}, {"/dropped", "transport error"}, {"/truncated", "transport error"}};
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_FALSE(Download(c.path, 2, 0.3f)) << c.path;
        // The text leaves out the "[Retry n]" prefix, so the warnings of both attempts match.
        // Clearing the log for each path keeps the count at 2.
        EXPECT_EQ(log.Count(LogType::Warning, "Failed to download: " + server.Url(c.path) + " \n" + c.reason), 2)
            << c.path;
    }
    // Three paths with two failed attempts each make six waits, as the wait list is not cleared
    // between them.
    EXPECT_EQ(WorkerWaits().size(), 6u);
}

// A record fetch takes no retry count, and the 404 is logged once. A reply that arrives intact can
// still give no record: the DeployData root is not accepted where PatchData is asked for.
TEST_F(VestaPatchUtilityTest, ARecordFetchLogsTheErrorWithItsAddressAndGivesNone) {
    server.Script("/patch/PatchData", Status(404));
    server.Script("/patch/Deploy", {200, {}, "<DeployData><Channels/></DeployData>"});
    server.Script("/patch/Slow", {200, {}, "<PatchData/>", 3000});
    EXPECT_FALSE(Await(PatchData::DownloadFromUrl(server.Url("/patch/PatchData"), Timed(5))));
    EXPECT_EQ(log.Count(LogType::Error, "HTTP status 404\nURL:'" + server.Url("/patch/PatchData") + "'"), 1);
    EXPECT_FALSE(Await(PatchData::DownloadFromUrl(server.Url("/patch/Deploy"), Timed(5)))) << "another root";
    EXPECT_FALSE(Await(PatchData::DownloadFromUrl(server.Url("/patch/Slow"), Timed(0.3f))));
    EXPECT_EQ(log.Count(LogType::Error, "request time-out"), 1);

    Reply huge;
    huge.behaviour = LoopbackHttpServer::Behaviour::Stream;
    huge.streamBytes = std::size_t{64} << 20;
    server.Script("/patch/Huge", huge);
    // The third limit caps the size of the reply in bytes. The server streams 64 MiB against a cap
    // of 4096, so the fetch has to end with the size error.
    EXPECT_FALSE(Await(PatchData::DownloadFromUrl(server.Url("/patch/Huge"), DownloadLimits{5, 5, 4096})));
    EXPECT_EQ(log.Count(LogType::Error, "reply larger than 4096 bytes\nURL:'" + server.Url("/patch/Huge") + "'"), 1);
}

} // namespace VestaPatch_VestaPatchUtilityTest
