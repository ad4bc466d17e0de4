#pragma once

#include "VestaPatch/BundleData.h"
#include "VestaPatch/DownloadLimits.h"
#include "VestaPatch/ParallelWidth.h"
#include "VestaPatch/PatchReport.h"
#include "engine/tasks/AsyncSemaphore.h"
#include "engine/tasks/ConcurrentBag.h"
#include "engine/tasks/Task.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orin::VestaPatch {

// The downloads of one patch round: every bundle of the report's PatchBundles, each on a worker
// thread, at most `width` started on the current permit source. Right after each start, once 10
// results have come in since the last look, the width is judged again (ParallelWidth); a new
// width brings a new permit source, and every permit goes back to the source that granted it.
//
// A bundle is stored only when it has the size and the SHA-256 of its record (BundleFile); its
// download is cut off as soon as it passes that size.
class PatchRound : public std::enable_shared_from_this<PatchRound> {
public:
    static constexpr int MaxAttempts = 3;
    static constexpr int RequestsPerAttempt = 3;
    static constexpr int AttemptWaitMs = 1000;

    struct Outcome {
        // Names of the bundles that failed, in the order they failed.
        std::vector<std::string> failed;
        // At least one of them could not be written.
        bool writeFailed = false;
    };

    // `limits` gives the time-out and stall time of each request; each bundle's cap is its size.
    PatchRound(std::shared_ptr<PatchReport> report, DownloadLimits limits);

    // Runs the round from the main thread; completes when every download has ended.
    engine::Task<Outcome> Download();

    int width() const { return maxParallel; }

private:
    engine::Task<void> DownloadBundle(BundleData bundle, std::shared_ptr<engine::AsyncSemaphore> permit);
    void CountFailure(const std::string& name);
    void EvaluateWidth();

    std::shared_ptr<PatchReport> report;
    DownloadLimits limits;
    std::map<std::string, std::filesystem::path> bundlePaths;
    engine::ConcurrentBag<std::string> failedBundles;
    std::atomic<bool> writeFailed{false};
    std::mutex lockObj;
    int failCount = 0;
    int successCount = 0;
    std::shared_ptr<engine::AsyncSemaphore> semaphore;
    int maxParallel = ParallelWidth::Start;
};

} // namespace Orin::VestaPatch
