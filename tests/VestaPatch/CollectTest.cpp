/*
 * Collection compares the server's patch data with the packaged and persistent copies and decides
 * what to fetch, what to delete, or that nothing is needed. The tests write these records by hand
 * instead of building bundles, so hashes and sizes are free to choose. A test publishes the
 * server's side, stores the device's side, then calls Collect and inspects the report and the
 * records left on disk. Collect initialises the patcher, so tests that call it repeatedly shut the
 * patcher down in between.
 */
#include "PatchFixture.h"

#include "VestaPatch/RecordFile.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "VestaPatch/VestaPatcher.h"

#include <gtest/gtest.h>

namespace VestaPatch_CollectTest {

using namespace Orin::VestaPatch;
using engine::LogType;

namespace {

// The hash is optional so that a bundle without one can be described, which differs from having an
// unequal hash.
BundleData B(const char* name, std::optional<std::string> hash, std::int64_t size = 10) {
    return {name, std::move(hash), size, 1};
}

PatchData Data(std::optional<std::string> build, std::optional<std::string> hash, std::vector<BundleData> bundles) {
    PatchData data;
    data.Build = std::move(build);
    data.Hash = std::move(hash);
    data.Bundles = std::move(bundles);
    return data;
}

std::vector<std::string> Names(const std::vector<BundleData>& bundles) {
    std::vector<std::string> names;
    for (const BundleData& bundle : bundles)
        names.push_back(bundle.Name.value_or("<none>"));
    return names;
}

class CollectTest : public test::PatchFixture {
protected:
    // The deploy data with one channel of the fixture's name at `version`, and the server's patch data.
    void Publish(int version, const std::optional<PatchData>& serverData, const char* channelName = Channel) {
        // Without serverData the patch data path is left as it was, which is how a test publishes
        // a channel whose patch data can't be found.
        DeployData deploy;
        ChannelData channel;
        channel.Name = channelName;
        channel.URL = server.Url("/patch/") + Channel;
        channel.Build = Build;
        channel.Version = version;
        deploy.Channels = {channel};
        server.Script("/patch/DeployData", {200, {}, RecordFile::ToXml(deploy)});
        if (serverData) server.Script(PatchDataPath(version), {200, {}, RecordFile::ToXml(*serverData)});
    }
    std::string PatchDataPath(int version) const { return ServerPath("PatchData", version); }

    // The client record and the patch data are stored as a pair listing the same names. No bundle
    // files are written, because the comparison is made on records.
    void StorePersistent(const PatchData& data, bool obsolete = false) {
        ClientData client;
        client.IsObsolete = obsolete;
        client.Bundles = Names(data.Bundles);
        ASSERT_TRUE(client.SaveToPersistent());
        ASSERT_TRUE(data.SaveToPersistent());
    }
    void StorePackaged(const PatchData& data) { Write(PackagedFolder() / "PatchData", RecordFile::ToXml(data)); }

    std::shared_ptr<PatchReport> Collect() {
        InitPatcher();
        return Await(VestaPatcher::Collect());
    }
    // Read from disk at each call, so it shows what the collection saved and not what the report
    // holds in memory.
    std::optional<PatchData> Persistent() const {
        return PatchData::LoadAtPath(VestaPatchUtility::GetPersistentPatchDataPath(), false);
    }
    std::shared_ptr<ClientData> PersistentClient() const {
        return ClientData::LoadAtPath(VestaPatchUtility::GetPersistentClientDataPath());
    }
};

} // namespace

// Version 0 means that the channel has no patch yet. The single request is the one for the deploy
// data.
TEST_F(CollectTest, NoReleasedPatchIsSuccessWithoutFetchingPatchData) {
    Publish(0, std::nullopt);
    EXPECT_EQ(Collect()->Result, PatchResult::Success);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(log.Contains("No patch released"));
}

TEST_F(CollectTest, APackagedCopyEqualToTheServersMakesThePersistentBundlesObsolete) {
    // This local hides the fixture's HTTP server of the same name; Publish still uses the
    // fixture's one.
    const PatchData server = Data(Build, "set1", {B("a", "h1")});
    Publish(1, server);
    StorePackaged(server);
    // The persistent copy is older than the package, so loading from it would bring back old
    // content. Marking it obsolete sends the loader to the packaged files.
    StorePersistent(Data(Build, "set0", {B("a", "h0")}));
    EXPECT_EQ(Collect()->Result, PatchResult::Success);
    ASSERT_TRUE(Persistent());
    EXPECT_FALSE(Persistent()->Build) << "saved without its build";
    EXPECT_TRUE(PersistentClient()->IsObsolete) << "so the loader ignores the persistent bundles";
    EXPECT_TRUE(log.Contains("Newest Package Version:'b1[1]'"));
}

TEST_F(CollectTest, APersistentCopyWithoutBuildAdoptsTheChannelsBuildAndIsCurrent) {
    const PatchData server = Data(Build, "set1", {B("a", "h1")});
    Publish(1, server);
    // This is the state the previous case leaves behind: no build, and marked obsolete. Since the
    // set hash equals the server's, the copy is usable again without a download.
    StorePersistent(Data(std::nullopt, "set1", {B("a", "h1")}), true);
    EXPECT_EQ(Collect()->Result, PatchResult::Success);
    EXPECT_FALSE(PersistentClient()->IsObsolete) << "the newest version clears the obsolete mark";
    EXPECT_TRUE(log.Contains("Newest Version:'b1[1]'"));
}

// The message joins the stored build b0 with the server's version 2. The check comes before
// anything is saved, so the obsolete mark and the file's text must both survive.
TEST_F(CollectTest, APersistentCopyOfAnotherBuildIsOutOfDateAndChangesNothing) {
    Publish(2, Data(Build, "set2", {B("a", "h2")}));
    StorePersistent(Data("b0", "set0", {B("a", "h0")}), true);
    const std::string before = *Read(VestaPatchUtility::GetPersistentPatchDataPath());
    EXPECT_EQ(Collect()->Result, PatchResult::Failure_OutOfDate);
    EXPECT_EQ(log.Count(LogType::Error, "Current Build Is Out Of Date:'b0[2]'"), 1);
    EXPECT_EQ(*Read(VestaPatchUtility::GetPersistentPatchDataPath()), before);
    EXPECT_TRUE(PersistentClient()->IsObsolete);
}

// A bundle is fetched when neither copy has the server's hash. A persistent bundle is deleted when
// the package already has the current one or the server no longer lists it.
TEST_F(CollectTest, BundlesAreFetchedKeptOrDeletedByThePackagedAndPersistentCopies) {
    struct Case {
        const char* what;
        std::optional<PatchData> packaged, persistent;
        std::vector<std::string> fetch, remove;
        std::int64_t totalSize;
    };
    // The sizes are powers of two, so a total tells exactly which bundles were counted: b, c, d
    // and n give 2 + 4 + 8 + 16 = 30, and c, d and n give 28.
    const PatchData server = Data(
        Build, "set2", {B("a", "h1", 1), B("b", "h2", 2), B("c", "h3", 4), B("d", "h4", 8), B("n", std::nullopt, 16)});
    // In the second case a matches in the package, so its persistent copy goes; b matches
    // persistently and stays; c is old and d is absent, so both are fetched; e is gone from the
    // server and is deleted. The bundle n has no hash on either side and is fetched again.
    const Case cases[] = {
        {"no persistent copy: everything not current in the package, nothing to delete",
         Data(Build, "pkg", {B("a", "h1"), B("b", "old")}),
         std::nullopt,
         {"b", "c", "d", "n"},
         {},
         30},
        {"current in the package: a persistent copy is deleted; current persistently: kept; dropped: deleted",
         Data(Build, "pkg", {B("a", "h1")}),
         Data(Build, "set1", {B("a", "h0"), B("b", "h2"), B("c", "old"), B("e", "h5"), B("n", std::nullopt)}),
         {"c", "d", "n"},
         {"a", "e"},
         28},
        {"no packaged copy, a missing hash equals none",
         std::nullopt,
         Data(Build, "set1", {B("a", "h1"), B("b", "h2"), B("c", "h3"), B("d", "h4"), B("n", std::nullopt)}),
         {"n"},
         {},
         16},
    };
    for (const Case& c : cases) {
        // Both folders are emptied because a case without a packaged or persistent copy must not
        // find the previous case's records.
        std::filesystem::remove_all(VestaPatchUtility::GetPersistentBundleFolder());
        std::filesystem::remove_all(PackagedFolder());
        Publish(2, server);
        if (c.packaged) StorePackaged(*c.packaged);
        if (c.persistent) StorePersistent(*c.persistent);
        // Initialisation takes effect once until shutdown, so each case has to end the previous
        // patcher before it collects.
        VestaPatcher::Shutdown();
        auto report = Collect();
        EXPECT_EQ(report->Result, PatchResult::Collected) << c.what;
        EXPECT_EQ(Names(report->PatchBundles), c.fetch) << c.what;
        EXPECT_EQ(Names(report->DeleteBundles), c.remove) << c.what;
        EXPECT_EQ(report->TotalSize, c.totalSize) << c.what;
        EXPECT_EQ(report->ServerPatchData, server) << c.what;
        ASSERT_TRUE(report->ChannelData) << c.what;
        EXPECT_EQ(report->ChannelData->Version, 2) << c.what;
        ASSERT_TRUE(report->ClientData) << c.what;
    }
}

// Two empty optionals compare equal in C++, so a plain comparison of the set hashes would call
// this copy the newest. The bundle itself matches by its hash, which leaves both lists empty while
// the result is still Collected.
TEST_F(CollectTest, MissingSetHashesAreNeverEqualAndAReportWithNothingToDoIsStillCollected) {
    Publish(1, Data(Build, std::nullopt, {B("a", "h1")}));
    StorePersistent(Data(Build, std::nullopt, {B("a", "h1")}));
    auto report = Collect();
    EXPECT_EQ(report->Result, PatchResult::Collected) << "no packaged copy and no hash is not the newest package";
    EXPECT_TRUE(report->PatchBundles.empty());
    EXPECT_TRUE(report->DeleteBundles.empty());
}

// The first entry wins: its hash h1 and size 3 are used, and the total isn't 3 + 5 = 8. The
// duplicate is logged as an error but doesn't stop the collection.
TEST_F(CollectTest, ABundleListedTwiceIsFetchedOnce) {
    Publish(1, Data(Build, "set1", {B("a", "h1", 3), B("a", "h9", 5)}));
    auto report = Collect();
    ASSERT_EQ(report->PatchBundles.size(), 1u);
    EXPECT_EQ(report->PatchBundles[0].Hash, "h1");
    EXPECT_EQ(report->TotalSize, 3);
    EXPECT_EQ(log.Count(LogType::Error, "lists the bundle 'a' twice"), 1);
}

// The cases follow the steps of a collection: deploy data, then channel, then patch data. Each one
// lets the earlier steps succeed and breaks the next, so the code tells how far it got.
TEST_F(CollectTest, FailuresEndWithTheirCodeAndMessage) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        PatchResult expected;
        const char* message;
    } cases[] = {
        {"no deploy data", [] {}, PatchResult::Failure_NotFoundDeployData, "Deploy Data Not Found"},
        {"an unreadable deploy data",
         [this] {
             server.Script("/patch/DeployData", {200, {}, "<Deploy"});
         },
         PatchResult::Failure_NotFoundDeployData, "Deploy Data Not Found"},
        {"an empty deploy data",
         [this] {
             server.Script("/patch/DeployData", {200, {}, ""});
         },
         PatchResult::Failure_NotFoundDeployData, "DownloadHandler is null or data is empty."},
        {"no such channel", [this] { Publish(1, std::nullopt, "Other_Channel"); }, PatchResult::Failure_NotFoundChannel,
         "Channel Not Found:'Sound_Channel_Android'"},
        {"no patch data", [this] { Publish(1, std::nullopt); }, PatchResult::Failure_NotFoundServerPatchData,
         "Patch Data Not Found:'"},
    };
    for (const Case& c : cases) {
        // Scripted replies last from case to case, so both paths go back to 404 before setUp
        // changes what its case needs. The first case adds nothing, and the last relies on the
        // patch data still answering 404.
        server.Script("/patch/DeployData", {404, {}, ""});
        server.Script(PatchDataPath(1), {404, {}, ""});
        c.setUp();
        // Several cases expect the same message, so the log is cleared to make the count of one
        // apply to this case alone.
        log.Clear();
        VestaPatcher::Shutdown();
        EXPECT_EQ(Collect()->Result, c.expected) << c.what;
        EXPECT_EQ(log.Count(LogType::Error, c.message), 1) << c.what;
    }
}

} // namespace VestaPatch_CollectTest
