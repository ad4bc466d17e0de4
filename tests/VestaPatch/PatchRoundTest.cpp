/*
 * Runs whole patch rounds against the loopback server and checks requests, logs, report, bundle
 * files and saved records together. Collect compares the device with the server and fills a
 * report, and Patch then downloads, deletes and saves, writing its outcome into that same report.
 * Most tests build and serve a version, run CollectAndPatch and look at the disk afterwards. Those
 * that simulate a restart shut the patcher down and clear the initialized flag, so that the next
 * Collect starts it again from the current settings.
 */
#include "PatchFixture.h"

#include "VestaPatch/PatchRound.h"
#include "VestaPatch/RecordFile.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "VestaPatch/VestaPatcher.h"
#include "engine/tasks/ThreadPool.h"
#include "support/HeapPeak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace VestaPatch_PatchRoundTest {

using namespace Orin::VestaPatch;
using engine::LogType;
using engine::test::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

// `count` voice lines, "Assets/Voice/Line00.txt" and on, whose text carries `edition`.
std::map<std::string, std::string> Lines(int count, const std::string& edition, int first = 0) {
    std::map<std::string, std::string> assets;
    for (int i = first; i < first + count; ++i) {
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        assets["Assets/Voice/Line" + number + ".txt"] = "line " + number + " of " + edition;
    }
    return assets;
}

// The bundle name for an asset made by Lines: lower case and without extension, so Line(7) is
// "assets/voice/line07" for "Assets/Voice/Line07.txt".
std::string Line(int i) {
    return std::string("assets/voice/line") + (i < 10 ? "0" : "") + std::to_string(i);
}

std::vector<std::string> Names(const std::vector<BundleData>& bundles) {
    std::vector<std::string> names;
    for (const BundleData& bundle : bundles)
        names.push_back(*bundle.Name);
    return names;
}

// The widths the round logged, in order.
std::vector<int> WidthChanges(const engine::LogCapture& log) {
    std::vector<int> widths;
    // The new width follows this text directly, and std::stoi stops at the first character after
    // the number.
    const std::string mark = "[Adaptive] 병렬 수 변경: ";
    for (const auto& entry : log.Entries())
        if (entry.message.starts_with(mark)) widths.push_back(std::stoi(entry.message.substr(mark.size())));
    return widths;
}

class PatchRoundTest : public test::PatchFixture {
protected:
    // Starts the patcher on the first call only. Settings are copied at that moment, so a change
    // made later has no effect until the patcher is shut down and the flag cleared.
    std::shared_ptr<PatchReport> Collect() {
        if (!initialized) InitPatcher(settings);
        initialized = true;
        return Await(VestaPatcher::Collect());
    }
    // An unexpected collection result is recorded but does not stop the patch; the caller judges
    // the round by the returned report.
    std::shared_ptr<PatchReport> CollectAndPatch() {
        auto report = Collect();
        EXPECT_EQ(report->Result, PatchResult::Collected);
        Await(VestaPatcher::Patch(report));
        return report;
    }
    // The device holds version 1 of the build.
    void InstallVersion1(const std::map<std::string, std::string>& assets) {
        BuildVersion(1, assets);
        Serve();
        ASSERT_EQ(CollectAndPatch()->Result, PatchResult::Success);
        // Marks where the installation's traffic ends, so that later checks see only the update.
        // The log is cleared for the same reason.
        installRequests = server.Requests().size();
        log.Clear();
    }
    // The bundles requested since the device installed version 1.
    std::set<std::string> RequestedBundles() const {
        // A set, because a bundle that is retried appears several times in the server's request
        // list. The two records are left out, as every collection asks for them.
        std::set<std::string> paths;
        const auto requests = server.Requests();
        for (std::size_t i = installRequests; i < requests.size(); ++i)
            if (!requests[i].path.ends_with("PatchData") && !requests[i].path.ends_with("DeployData"))
                paths.insert(requests[i].path);
        return paths;
    }
    // Reads the file on disk and not the patcher's memory, so it shows what a restarted app would
    // find. None means that no readable record was saved.
    std::optional<PatchData> StoredPatchData() const {
        return PatchData::LoadAtPath(VestaPatchUtility::GetPersistentPatchDataPath(), false);
    }
    std::vector<std::string> StoredClientBundles() const {
        auto client = ClientData::LoadAtPath(VestaPatchUtility::GetPersistentClientDataPath());
        return client ? client->Bundles : std::vector<std::string>{};
    }
    // The version must be the one whose folder holds the bundle; for an unchanged bundle that is
    // an older one.
    std::string ExpectedBundle(const std::string& name, int version) const {
        return *Read(patchFolder / Channel / Build / std::to_string(version) / name);
    }

    VestaPatchData settings = FastSettings();
    bool initialized = false;
    std::size_t installRequests = 0;
};

} // namespace

TEST_F(PatchRoundTest, ARoundFetchesExactlyTheListedBundlesFourAtATimeThenDeletesAndSaves) {
    InstallVersion1(Lines(3, "first"));
    auto second = Lines(9, "second", 1); // line 0 dropped, lines 1 and 2 changed, 3 to 9 new
    second["Assets/Voice/Line01.txt"] = "line 01 of first";
    const PatchData server2 = BuildVersion(2, second);
    Serve();
    // The 100 ms delay makes downloads overlap, without which the number in flight might never
    // reach the width.
    for (const BundleData& bundle : server2.Bundles)
        server.Script(ServerPath(*bundle.Name, bundle.Version),
                      {200, {}, ExpectedBundle(*bundle.Name, bundle.Version), 100});

    auto report = CollectAndPatch();
    EXPECT_EQ(report->Result, PatchResult::Success);
    std::set<std::string> expected;
    for (const BundleData& bundle : report->PatchBundles)
        expected.insert(ServerPath(*bundle.Name, 2));
    EXPECT_EQ(RequestedBundles(), expected);
    EXPECT_EQ(report->PatchBundles.size(), 9u) << "lines 2 to 9 and the manifest";
    // Downloads occupy worker threads, so a machine with fewer than four workers reaches only that
    // many at once.
    EXPECT_EQ(server.MaxInFlight(), std::min(4, engine::ThreadPool::WorkerCount()));
    EXPECT_TRUE(WidthChanges(log).empty()) << "a round of 10 bundles or fewer keeps its width";
    EXPECT_EQ(Names(report->DeleteBundles), std::vector<std::string>{Line(0)});
    EXPECT_FALSE(std::filesystem::exists(PersistentBundle(Line(0))));
    EXPECT_EQ(StoredPatchData(), server2);
    std::vector<std::string> stored = StoredClientBundles();
    // Both lists are sorted because the order in which bundles enter the client data is not part
    // of the check.
    std::sort(stored.begin(), stored.end());
    std::vector<std::string> all = Names(server2.Bundles);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(stored, all);
    for (const BundleData& bundle : server2.Bundles)
        EXPECT_EQ(Read(PersistentBundle(*bundle.Name)), ExpectedBundle(*bundle.Name, bundle.Version)) << *bundle.Name;
    EXPECT_EQ(report->CurrentFileCount, 9);
    EXPECT_EQ(report->MaxFileCount, 9);
    EXPECT_EQ(report->PatchedSize, report->TotalSize);
    EXPECT_TRUE(log.Contains("✅ Patch 완료: b1[2]"));
}

TEST_F(PatchRoundTest, ALongRoundOfSuccessesWidensOneStepPerTenResultsUpToEight) {
    BuildVersion(1, Lines(80, "first"));
    Serve();
    auto report = CollectAndPatch();
    EXPECT_EQ(report->Result, PatchResult::Success);
    // The round has 81 bundles, the 80 lines and the manifest. Starting at 4, the first four
    // groups of ten successes lead to 8, and the later ones find the limit reached.
    EXPECT_EQ(WidthChanges(log), (std::vector<int>{5, 6, 7, 8})) << "one step at a time, no line at 8";
    EXPECT_LE(server.MaxInFlight(), 8 + 7) << "the new width, beside downloads still on the old permits";
}

TEST_F(PatchRoundTest, ALongRoundOfFailuresNarrowsTheWidthButNeverBelowTwo) {
    BuildVersion(1, Lines(40, "first"));
    Serve();
    for (int i = 0; i < 40; ++i)
        server.Script(ServerPath(Line(i), 1), {404, {}, ""});
    // The manifest has to fail as well, or a success would be mixed into the results.
    server.Script(ServerPath("AssetBundles", 1), {404, {}, ""});
    auto report = CollectAndPatch();
    EXPECT_EQ(report->Result, PatchResult::Failure_BundleDownloadFailure);
    EXPECT_EQ(report->FailList.size(), 41u);
    // One request each for the deploy data and the patch data, then 41 bundles at 9 requests,
    // which makes 371.
    EXPECT_EQ(server.Requests().size(), 2 + 41 * 9u) << "3 attempts of 3 requests a bundle";
    // Ten failures take the width from 4 to 3 and ten more to 2; the other results leave it there.
    EXPECT_EQ(WidthChanges(log), (std::vector<int>{3, 2})) << "one step at a time, no line at 2";
    EXPECT_EQ(log.Count(LogType::Warning, "Patch 실패: 41개 번들"), 1);
    EXPECT_FALSE(StoredPatchData()) << "nothing is saved after a failed round";
    const std::vector<int> waits = WorkerWaits();
    // Only waits of exactly 1000 ms are counted, 123 in all. They come from the recording hook, so
    // the test does not spend that time.
    EXPECT_EQ(std::count(waits.begin(), waits.end(), 1000), 41 * 3) << "1 s after each attempt";
}

TEST_F(PatchRoundTest, ARoundWithOnlyDeletionsMakesNoRequestAndSavesTheRecords) {
    InstallVersion1(Lines(3, "first"));
    auto second = Lines(3, "first");
    second.erase("Assets/Voice/Line02.txt");
    second["Assets/Voice/Line00.txt"] = "line 00 of first";
    const PatchData server2 = BuildVersion(2, second);
    Serve();
    // The manifest changed with the bundle list; the app's package holds the new one.
    Package(2, {"AssetBundles"});
    const std::size_t requestsBefore = server.Requests().size();
    auto report = CollectAndPatch();
    EXPECT_EQ(report->Result, PatchResult::Success);
    EXPECT_TRUE(report->PatchBundles.empty());
    EXPECT_EQ(report->TotalSize, 0);
    EXPECT_EQ(server.Requests().size(), requestsBefore + 2) << "only the deploy data and the patch data";
    EXPECT_EQ(Names(report->DeleteBundles), (std::vector<std::string>{"AssetBundles", Line(2)}))
        << "the persistent manifest too, now that the package's is current";
    EXPECT_FALSE(std::filesystem::exists(PersistentBundle(Line(2))));
    EXPECT_EQ(StoredPatchData(), server2);
}

TEST_F(PatchRoundTest, APatchAfterSuccessChangesNothing) {
    BuildVersion(1, Lines(2, "first"));
    Serve();
    // The patcher is started by hand here, since the automatic patch runs collection and download
    // by itself. Setting the flag keeps a later Collect from starting it a second time.
    settings.patchAutoPatch = true;
    InitPatcher(settings);
    initialized = true;
    ASSERT_TRUE(Step([] { return VestaPatcher::IsPatched(); }));
    // A complete report with a bundle to fetch: if Patch ignored the earlier success, it would try
    // that download and the result would no longer be Collected.
    auto another = std::make_shared<PatchReport>();
    another->Result = PatchResult::Collected;
    another->ClientData = std::make_shared<ClientData>();
    another->ServerPatchData = PatchData{};
    another->ChannelData = ChannelData{};
    another->PatchBundles = {{"assets/other", "h", 1, 1}};
    Await(VestaPatcher::Patch(another));
    EXPECT_EQ(another->Result, PatchResult::Collected);
}

TEST_F(PatchRoundTest, EachDownloadFaultFailsItsBundleAndLeavesTheOldFileAndRecords) {
    InstallVersion1(Lines(8, "first"));
    const PatchData server2 = BuildVersion(2, Lines(8, "second"));
    Serve();
    const std::string good = ExpectedBundle(Line(7), 2);
    Reply truncated{200, {}, ExpectedBundle(Line(1), 2)};
    truncated.behaviour = LoopbackHttpServer::Behaviour::TruncateBody;
    Reply dropped;
    dropped.behaviour = LoopbackHttpServer::Behaviour::CloseEarly;
    std::string otherHash = ExpectedBundle(Line(5), 2);
    // Flips one bit of the last byte: the size still matches the record, so only the hash can
    // reveal the difference.
    otherHash.back() ^= 1;
    struct Case {
        const char* what;
        Reply reply;
        const char* warning;
    } cases[] = {
        {"not found", {404, {}, ""}, "HTTP status 404"},
        {"a truncated body", truncated, "transport error"},
        {"a slow reply", {200, {}, ExpectedBundle(Line(2), 2), 3000}, "request time-out"},
        {"an early close", dropped, "transport error"},
        {"the wrong size", {200, {}, ExpectedBundle(Line(4), 2).substr(1)}, "the record says"},
        {"the wrong hash", {200, {}, otherHash}, "is not the record's"},
        // Cut off as soon as it passes the record's size.
        {"past the record's size", {200, {}, ExpectedBundle(Line(6), 2) + "x"}, "reply larger than"},
    };
    constexpr int Faults = static_cast<int>(std::size(cases));
    for (int i = 0; i < Faults; ++i)
        server.Script(ServerPath(Line(i), 2), cases[i].reply);
    const std::string recordsBefore = *Read(VestaPatchUtility::GetPersistentPatchDataPath());
    const std::string clientBefore = *Read(VestaPatchUtility::GetPersistentClientDataPath());
    // A restart is needed for the shorter timeout to apply. At 0.2 s the 3 s reply of the slow
    // case is sure to be late, while the prompt replies have time to arrive.
    VestaPatcher::Shutdown();
    initialized = false;
    settings.downloadTimeout = 0.2f;

    auto report = CollectAndPatch();
    EXPECT_EQ(report->Result, PatchResult::Failure_BundleDownloadFailure);
    std::vector<std::string> failed = report->FailList;
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (std::vector<std::string>{Line(0), Line(1), Line(2), Line(3), Line(4), Line(5), Line(6)}));
    for (int i = 0; i < Faults; ++i) {
        EXPECT_EQ(Read(PersistentBundle(Line(i))), ExpectedBundle(Line(i), 1))
            << cases[i].what << " keeps the old file";
        // A lower bound, because retries repeat the warning and two cases share the transport
        // error. The final failure line comes once per bundle, however many requests were made.
        EXPECT_GE(log.Count(LogType::Warning, cases[i].warning), 1) << cases[i].what;
        EXPECT_EQ(log.Count(LogType::Warning, "❌ " + Line(i) + " 다운로드 실패"), 1) << cases[i].what;
    }
    EXPECT_EQ(Read(PersistentBundle(Line(7))), good) << "a checked bundle replaces its file at once";
    EXPECT_EQ(*Read(VestaPatchUtility::GetPersistentPatchDataPath()), recordsBefore);
    EXPECT_EQ(*Read(VestaPatchUtility::GetPersistentClientDataPath()), clientBefore);
    EXPECT_EQ(report->CurrentFileCount, 1);
    EXPECT_EQ(report->PatchedSize, static_cast<std::int64_t>(good.size()));
}

TEST_F(PatchRoundTest, ABundleServedPastItsRecordsSizeIsCutOffThereAndKeepsTheOldFile) {
    if (!engine::test::HeapPeak::Available()) GTEST_SKIP() << "counts the heap through the sanitizers' allocator";
    // The asset is 8 MiB and its two editions differ only in the last character, so the update has
    // a new hash but the same length.
    const std::string voice(8 << 20, 'v');
    const std::string big = "assets/voice/big";
    InstallVersion1({{"Assets/Voice/Big.txt", voice + "1"}});
    const PatchData server2 = BuildVersion(2, {{"Assets/Voice/Big.txt", voice + "2"}});
    Serve();
    const auto record = std::find_if(server2.Bundles.begin(), server2.Bundles.end(),
                                     [&](const BundleData& bundle) { return bundle.Name == big; });
    // A fatal check, because the iterator is dereferenced further down.
    ASSERT_NE(record, server2.Bundles.end());
    // The server sends no length, and far more than the record says: 1 GiB per request.
    Reply oversize;
    oversize.behaviour = LoopbackHttpServer::Behaviour::Stream;
    oversize.streamBytes = std::size_t{1} << 30;
    server.Script(ServerPath(big, 2), oversize);

    // Set after building and serving, so that the memory those steps hold belongs to the starting
    // point and not to the rise.
    engine::test::HeapPeak::Reset();
    auto report = CollectAndPatch();
    const std::int64_t rise = engine::test::HeapPeak::Rise();
    EXPECT_EQ(report->Result, PatchResult::Failure_BundleDownloadFailure);
    EXPECT_EQ(report->FailList, std::vector<std::string>{big});
    // Twice the size leaves room for buffers and other small allocations, yet is far below the 1
    // GiB on offer, so a client that kept reading would exceed it.
    EXPECT_LT(rise, 2 * record->Size) << "the client held at most about the record's size";
    // Each request has to be cut off by itself, so the warning count equals the attempts times the
    // requests per attempt.
    EXPECT_EQ(log.Count(LogType::Warning, "reply larger than " + std::to_string(record->Size) + " bytes"),
              PatchRound::MaxAttempts * PatchRound::RequestsPerAttempt);
    EXPECT_EQ(Read(PersistentBundle(big)), ExpectedBundle(big, 1)) << "the old file is kept";
}

// Three rounds on one device: bundles that cannot be stored, then records that cannot be saved,
// then no obstacle. Each restart stands for a new run of the app that finds what the last one
// left.
TEST_F(PatchRoundTest, AWriteErrorEndsTheRoundWithItsOwnCodeAndTheNextRoundRepairs) {
    BuildVersion(1, Lines(2, "first"));
    Serve();
    // A file where the bundles' folder belongs.
    Write(VestaPatchUtility::GetPersistentBundleFolder() + "/assets", "in the way");
    auto report = CollectAndPatch();
    EXPECT_EQ(report->Result, PatchResult::Failure_WriteFailure);
    // The lines need the folder "assets", which is now a file, while the manifest lies directly in
    // the bundle folder and is not affected.
    EXPECT_EQ(report->FailList.size(), 2u) << "both voice lines; the manifest was stored";
    EXPECT_EQ(log.Count(LogType::Error, "❌ 번들 저장 실패"), 2);
    EXPECT_FALSE(StoredPatchData());

    std::filesystem::remove(VestaPatchUtility::GetPersistentBundleFolder() + "/assets");
    // A folder where the client data belongs: the records cannot be saved.
    std::filesystem::create_directories(VestaPatchUtility::GetPersistentClientDataPath() + "/in the way");
    VestaPatcher::Shutdown();
    initialized = false;
    report = CollectAndPatch();
    EXPECT_EQ(report->Result, PatchResult::Failure_WriteFailure);
    EXPECT_EQ(log.Count(LogType::Error, "Patch 실패: 패치 기록을 저장할 수 없음"), 1);
    // When the client data cannot be saved, the patch data must be absent too, or the next run
    // would take the version as installed.
    EXPECT_FALSE(StoredPatchData());

    std::filesystem::remove_all(VestaPatchUtility::GetPersistentClientDataPath());
    VestaPatcher::Shutdown();
    initialized = false;
    EXPECT_EQ(CollectAndPatch()->Result, PatchResult::Success);
    EXPECT_TRUE(StoredPatchData());
}

// Names come from records, so both the server's list and the device's own are tried: the first
// with three bad downloads, the second with a deletion that points outside the folder.
TEST_F(PatchRoundTest, RefusedBundleNamesFailWithoutARequestAndDeletionsStayInside) {
    const std::filesystem::path victim = world.persistentPath() / "victim";
    Write(victim, "keep me");
    // The device once stored a record naming a path outside its bundle folder.
    PatchData stored;
    stored.Build = Build;
    stored.Hash = "set0";
    stored.Bundles = {{"../../victim", "h", 7, 1}};
    // Saved before the patch data because, of the two records, only the client data creates a
    // missing folder.
    ASSERT_TRUE(ClientData{}.SaveToPersistent());
    ASSERT_TRUE(stored.SaveToPersistent());

    PatchData hostile;
    hostile.Build = Build;
    hostile.Hash = "set1";
    // One name for each refused form: a step to the parent folder, an absolute path and a
    // backslash.
    hostile.Bundles = {{"../escape", "h", 1, 1}, {"/etc/x", "h", 1, 1}, {"a\\b", "h", 1, 1}};
    DeployData deploy;
    ChannelData channel;
    channel.Name = Channel;
    channel.URL = server.Url("/patch/") + Channel;
    channel.Build = Build;
    channel.Version = 1;
    deploy.Channels = {channel};
    server.Script("/patch/DeployData", {200, {}, RecordFile::ToXml(deploy)});
    server.Script(ServerPath("PatchData", 1), {200, {}, RecordFile::ToXml(hostile)});

    auto report = Collect();
    ASSERT_EQ(report->Result, PatchResult::Collected);
    // The server's list does not name the stored path, so collection marks it for deletion; the
    // name is refused later, in the deletion step.
    ASSERT_EQ(report->DeleteBundles.size(), 1u);
    Await(VestaPatcher::Patch(report));
    EXPECT_EQ(report->Result, PatchResult::Failure_BundleDownloadFailure);
    EXPECT_EQ(report->FailList.size(), 3u);
    EXPECT_TRUE(RequestedBundles().empty());
    EXPECT_EQ(log.Count(LogType::Error, "❌ 잘못된 번들 이름"), 3);

    // With nothing to fetch, the round goes on to the deletions.
    report->PatchBundles.clear();
    Await(VestaPatcher::Patch(report));
    EXPECT_EQ(report->Result, PatchResult::Success);
    EXPECT_EQ(Read(victim), "keep me");
    // The refusal is logged as an error, but the round still ends in success.
    EXPECT_EQ(log.Count(LogType::Error, "Deleting Bundle: refused the name '../../victim'"), 1);
}

TEST_F(PatchRoundTest, AKilledRunLeavesAStateTheNextRunRepairs) {
    InstallVersion1(Lines(4, "first"));
    const PatchData server2 = BuildVersion(2, Lines(4, "second"));
    Serve();
    // The run was killed after storing line 0, while writing line 1, before saving the records.
    const std::string line1 = ExpectedBundle(Line(1), 2);
    // The file already has the new bytes, but no record says so; collection goes by the records
    // and fetches it again.
    Write(PersistentBundle(Line(0)), ExpectedBundle(Line(0), 2));
    // Half of the new bundle under the name with "~" appended, beside the intact old file.
    Write(PersistentBundle(Line(1)).string() + "~", line1.substr(0, line1.size() / 2));
    auto report = CollectAndPatch();
    EXPECT_EQ(report->Result, PatchResult::Success);
    EXPECT_EQ(report->PatchBundles.size(), 4u) << "the records still said version 1 for every line";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Read(PersistentBundle(Line(i))), ExpectedBundle(Line(i), 2)) << i;
    EXPECT_FALSE(std::filesystem::exists(PersistentBundle(Line(1)).string() + "~"));
    EXPECT_EQ(StoredPatchData(), server2);
}

} // namespace VestaPatch_PatchRoundTest
