/*
 * Runs each download under a permit and feeds its result back into how many may run together. One
 * mutex guards the counters, the width and the semaphore pointer; it is held for short steps and
 * released before each wait.
 */
#include "VestaPatch/AdaptiveDownloader.h"

#include "VestaPatch/PermitReturn.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"

namespace Orin::VestaPatch {

AdaptiveDownloader::AdaptiveDownloader() : semaphore(std::make_shared<engine::AsyncSemaphore>(maxParallel)) {}

int AdaptiveDownloader::width() const {
    std::lock_guard guard(lock);
    return maxParallel;
}

engine::Task<bool> AdaptiveDownloader::DownloadAsync(BundleData bundleData, std::shared_ptr<PatchReport> report) {
    std::shared_ptr<engine::AsyncSemaphore> granting;
    {
        std::lock_guard guard(lock);
        // Copied because Count may replace the member during the wait or the download; the copy
        // keeps the granting semaphore alive until its permit is back.
        granting = semaphore;
    }
    co_await granting->WaitAsync();
    PermitReturn giveBack{granting};
    const bool succeeded = co_await VestaPatchUtility::TryDownloadBundleHttpClient(std::move(bundleData), report);
    Count(succeeded);
    co_return succeeded;
}

void AdaptiveDownloader::Count(bool succeeded) {
    std::lock_guard guard(lock);
    ++(succeeded ? successCount : failCount);
    // At ten results per look, 7 successes and 2 failures stop here; the next result judges all
    // ten and the counts restart from 0.
    if (successCount + failCount < ParallelWidth::ResultsPerEvaluation) return;
    const int next = ParallelWidth::Next(maxParallel, failCount, successCount);
    if (next < maxParallel)
        engine::Debug::LogWarning(engine::Format("[AdaptiveDownloader] 실패율 높음. 병렬 수 줄임: {0}", next));
    else if (next > maxParallel)
        engine::Debug::Log(engine::Format("[AdaptiveDownloader] 성공률 높음. 병렬 수 늘림: {0}", next));
    maxParallel = next;
    successCount = 0;
    failCount = 0;
    semaphore = std::make_shared<engine::AsyncSemaphore>(maxParallel);
}

} // namespace Orin::VestaPatch
