/*
 * Bundle downloads run against a loopback HTTP server, and what is checked is how the number of
 * parallel downloads follows the failure rate and what one download leaves behind. The fixture
 * publishes fifty small bundles, collects them into a shared report and keeps a list without the
 * manifest. The first two tests push slices of that list through Batch, which scripts failures on
 * the server and waits for the whole slice. The last test calls the single-bundle download
 * directly, so no parallel width or retry round is involved.
 */
#include "PatchFixture.h"

#include "VestaPatch/AdaptiveDownloader.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "VestaPatch/VestaPatcher.h"
#include "engine/tasks/WhenAll.h"

#include <gtest/gtest.h>

namespace VestaPatch_AdaptiveDownloaderTest {

using namespace Orin::VestaPatch;
using engine::LogType;

namespace {

// The index is padded to two digits so that the map's text order equals the numeric order: 3 gives
// Line03, which sorts before Line10. This holds for counts up to 100.
std::map<std::string, std::string> Lines(int count) {
    std::map<std::string, std::string> assets;
    for (int i = 0; i < count; ++i)
        assets["Assets/Voice/Line" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".txt"] =
            "line " + std::to_string(i);
    return assets;
}

class AdaptiveDownloaderTest : public test::PatchFixture {
protected:
    // 50 published bundles (and the manifest), collected into a report.
    AdaptiveDownloaderTest() {
        // The order matters: the files must exist before they are served, and the patcher must be
        // initialised before it can collect. The device has no stored bundles at this point, so
        // the report lists everything published.
        BuildVersion(1, Lines(50));
        Serve();
        InitPatcher();
        report = Await(VestaPatcher::Collect());
        for (const BundleData& bundle : report->PatchBundles)
            if (bundle.Name != "AssetBundles") bundles.push_back(bundle);
    }

    // Downloads these bundles at once, the first `failing` of them answering 404; their results.
    std::vector<bool> Batch(AdaptiveDownloader& downloader, std::size_t first, std::size_t count, int failing) {
        // Serving again puts the real files back over any 404 scripted by an earlier batch. The
        // width test reuses the same bundles from case to case, and a leftover 404 would add
        // failures that its table doesn't count.
        Serve();
        for (int i = 0; i < failing; ++i)
            server.Script(ServerPath(*bundles[first + i].Name, 1), {404, {}, ""});
        // The tasks are gathered first and awaited together, so they compete for the downloader's
        // permits. Awaiting them one by one would keep a single download in flight and test
        // nothing about the width.
        std::vector<engine::Task<bool>> downloads;
        for (std::size_t i = first; i < first + count; ++i)
            downloads.push_back(downloader.DownloadAsync(bundles[i], report));
        return Await(engine::WhenAll(std::move(downloads)));
    }

    std::shared_ptr<PatchReport> report;
    std::vector<BundleData> bundles;
};

} // namespace

// A new downloader starts at width 4, and each ten results move it by at most one. Four failures
// give 0.4, above 0.3, so 4 becomes 3; none gives 0.0, below 0.1, so 4 becomes 5. Both bounds are
// exclusive, which is why exactly 3 or 1 failures leave it at 4.
TEST_F(AdaptiveDownloaderTest, EachTenResultsJudgeTheWidthWithinTwoToEight) {
    struct Case {
        const char* what;
        std::vector<int> failuresPerTen;
        std::vector<int> widths;
        int narrowed, widened;
    };
    const Case cases[] = {
        {"4 failures in 10 narrow", {4}, {3}, 1, 0},      {"no failure widens", {0}, {5}, 0, 1},
        {"a ratio of exactly 0.3 stays", {3}, {4}, 0, 0}, {"a ratio of exactly 0.1 stays", {1}, {4}, 0, 0},
        {"never below 2", {10, 10, 10}, {3, 2, 2}, 2, 0}, {"never above 8", {0, 0, 0, 0, 0}, {5, 6, 7, 8, 8}, 0, 4},
    };
    for (const Case& c : cases) {
        AdaptiveDownloader downloader;
        log.Clear();
        // Each batch takes its own ten bundles, so the longest case, with five batches, uses
        // indexes 0 to 49 and needs all fifty.
        for (std::size_t batch = 0; batch < c.failuresPerTen.size(); ++batch) {
            const std::vector<bool> results = Batch(downloader, batch * 10, 10, c.failuresPerTen[batch]);
            EXPECT_EQ(std::count(results.begin(), results.end(), false), c.failuresPerTen[batch]) << c.what;
            EXPECT_EQ(downloader.width(), c.widths[batch]) << c.what << ", after " << batch + 1 << " tens";
        }
        // A warning is logged only when the width really changes. Three batches of ten failures go
        // 3, 2, 2 and log twice, because the third is already at the lower limit.
        EXPECT_EQ(log.Count(LogType::Warning, "[AdaptiveDownloader] 실패율 높음. 병렬 수 줄임: "), c.narrowed)
            << c.what;
        EXPECT_EQ(log.Count(LogType::Log, "[AdaptiveDownloader] 성공률 높음. 병렬 수 늘림: "), c.widened) << c.what;
    }
}

// Twelve is two more than one judgement needs. The tenth result widens 4 to 5 while two downloads
// still depend on the semaphore that is being replaced, and those two must finish as well.
TEST_F(AdaptiveDownloaderTest, DownloadsWaitingOnAReplacedSemaphoreStillGetTheirPermits) {
    AdaptiveDownloader downloader;
    const std::vector<bool> results = Batch(downloader, 0, 12, 0);
    EXPECT_EQ(std::count(results.begin(), results.end(), true), 12) << "the two started before the change end too";
    EXPECT_EQ(downloader.width(), 5);
    EXPECT_LE(server.MaxInFlight(), 4) << "all twelve took their permits from the first semaphore";
    // These five bundles haven't been requested before and start after the change, so they take
    // their permits from the new semaphore.
    const std::vector<bool> later = Batch(downloader, 12, 5, 0);
    EXPECT_EQ(std::count(later.begin(), later.end(), true), 5);
}

TEST_F(AdaptiveDownloaderTest, OneDownloadStoresACheckedBundleAndCountsItsSizeButNotItsFile) {
    const BundleData& bundle = bundles[0];
    const std::int32_t filesBefore = report->CurrentFileCount;
    // This success also prepares the fault cases below: it leaves a stored file and a counted size
    // that each failed download must not alter.
    ASSERT_TRUE(Await(VestaPatchUtility::TryDownloadBundleHttpClient(bundle, report)));
    EXPECT_EQ(report->PatchedSize, bundle.Size);
    EXPECT_EQ(report->CurrentFileCount, filesBefore);
    EXPECT_NE(std::find(report->ClientData->Bundles.begin(), report->ClientData->Bundles.end(), *bundle.Name),
              report->ClientData->Bundles.end());
    const std::optional<std::string> stored = Read(PersistentBundle(*bundle.Name));
    ASSERT_TRUE(stored);
    EXPECT_EQ(static_cast<std::int64_t>(stored->size()), bundle.Size);
    EXPECT_EQ(server.Requests().back().path, ServerPath(*bundle.Name, 1)) << "one request, no retry";

    struct Fault {
        const char* what;
        engine::test::LoopbackHttpServer::Reply reply;
        const char* reason;
    };
    // The server streams 256 * 1048576 = 268435456 bytes, far more than a bundle holding one short
    // line of text. The expected error names the record's size as the limit.
    engine::test::LoopbackHttpServer::Reply oversize;
    oversize.behaviour = engine::test::LoopbackHttpServer::Behaviour::Stream;
    oversize.streamBytes = std::size_t{256} << 20;
    // Fault keeps a plain pointer into this string, so it has to be a named local that outlives
    // the table.
    const std::string pastSize = "transport error: reply larger than " + std::to_string(bundle.Size) + " bytes";
    const Fault faults[] = {
        {"a missing file", {404, {}, ""}, "HTTP status 404"},
        {"other bytes", {200, {}, "not the bundle"}, "received 14 bytes"},
        {"a reply past the record's size", oversize, pastSize.c_str()},
    };
    // Each scripted reply takes the place of the served file at the same path. The second one has
    // status 200 and 14 bytes, so it can only be refused by checking the content against the
    // record.
    for (const Fault& fault : faults) {
        server.Script(ServerPath(*bundle.Name, 1), fault.reply);
        log.Clear();
        // The server's request list keeps growing through the test, so the count is taken anew for
        // each fault and must rise by exactly one.
        const std::size_t requests = server.Requests().size();
        EXPECT_FALSE(Await(VestaPatchUtility::TryDownloadBundleHttpClient(bundle, report))) << fault.what;
        EXPECT_EQ(server.Requests().size(), requests + 1) << fault.what;
        EXPECT_EQ(log.Count(LogType::Error, "Download failed: " + *bundle.Name + ", " + fault.reason), 1) << fault.what;
        EXPECT_EQ(Read(PersistentBundle(*bundle.Name)), stored) << fault.what << " keeps the stored file";
        EXPECT_EQ(report->PatchedSize, bundle.Size) << fault.what;
    }
}

} // namespace VestaPatch_AdaptiveDownloaderTest
