#pragma once

#include "VestaPatch/BundleData.h"
#include "VestaPatch/ParallelWidth.h"
#include "VestaPatch/PatchReport.h"
#include "engine/tasks/AsyncSemaphore.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <mutex>

namespace Orin::VestaPatch {

// Single-bundle downloads (VestaPatchUtility::TryDownloadBundleHttpClient) with an adaptive number
// running at once: callers start many and each waits for a permit of the current semaphore. After
// every result, once 10 have come in since the last look, the width is judged (ParallelWidth) and
// a new semaphore of that width replaces the current one, changed or not; every permit goes back to
// the semaphore that granted it. Usable from any thread.
class AdaptiveDownloader {
public:
    AdaptiveDownloader();

    // The download's result: true when the bundle was fetched and stored.
    engine::Task<bool> DownloadAsync(BundleData bundleData, std::shared_ptr<PatchReport> report);

    int width() const;

private:
    void Count(bool succeeded);

    mutable std::mutex lock;
    int maxParallel = ParallelWidth::Start;
    int successCount = 0;
    int failCount = 0;
    std::shared_ptr<engine::AsyncSemaphore> semaphore;
};

} // namespace Orin::VestaPatch
