/*
 * Downloads the bundles of a report in parallel, checks and stores them, and adapts the parallel
 * width to how many fail. Download starts a worker per bundle once a permit is free; the workers
 * count their results under lockObj, and EvaluateWidth reads those counts after each start.
 * Progress goes into the report under the report's own lock, where other threads can read it.
 */
#include "VestaPatch/PatchRound.h"

#include "VestaPatch/BundleFile.h"
#include "VestaPatch/PermitReturn.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/tasks/ThreadPool.h"
#include "engine/tasks/WhenAll.h"

#include <algorithm>

namespace Orin::VestaPatch {

PatchRound::PatchRound(std::shared_ptr<PatchReport> report, DownloadLimits limits)
    : report(std::move(report)), limits(limits),
      semaphore(std::make_shared<engine::AsyncSemaphore>(ParallelWidth::Start)) {}

engine::Task<PatchRound::Outcome> PatchRound::Download() {
    // Keeps the round alive while its workers run, even if the caller lets go of it.
    auto self = shared_from_this();
    {
        std::lock_guard guard(report->Lock());
        report->PatchedSize = 0;
        report->CurrentFileCount = 0;
        report->MaxFileCount = static_cast<std::int32_t>(report->PatchBundles.size());
    }
    // Filled before the first worker starts and only read afterwards, so the workers need no lock
    // for it. A name without a usable path gets no entry, and DownloadBundle counts it as failed.
    for (const BundleData& bundle : report->PatchBundles)
        if (auto path = VestaPatchUtility::GetSafePersistentBundlePath(bundle.Name.value_or("")))
            bundlePaths.emplace(*bundle.Name, *path);

    std::vector<engine::Task<void>> tasks;
    for (const BundleData& bundle : report->PatchBundles) {
        // Waiting and handing over use this one copy, since EvaluateWidth may replace the member
        // before the worker gives its permit back.
        std::shared_ptr<engine::AsyncSemaphore> permit = semaphore;
        co_await permit->WaitAsync();
        tasks.push_back(engine::ThreadPool::Run(
            [self, bundle, permit]() -> engine::Task<void> { return self->DownloadBundle(bundle, permit); }));
        EvaluateWidth();
    }
    co_await engine::WhenAll(std::move(tasks));
    co_return Outcome{failedBundles.ToVector(), writeFailed.load()};
}

void PatchRound::EvaluateWidth() {
    std::lock_guard guard(lockObj);
    if (failCount + successCount < ParallelWidth::ResultsPerEvaluation) return;
    const int next = ParallelWidth::Next(maxParallel, failCount, successCount);
    // Cleared even when the width stays, so every look judges only results that came in since the
    // last one.
    failCount = 0;
    successCount = 0;
    if (next == maxParallel) return;
    maxParallel = next;
    engine::Debug::Log(engine::Format("[Adaptive] 병렬 수 변경: {0}", maxParallel));
    // Running downloads keep their permits from the old source, so for a while both sources count:
    // going from 4 to 5 can leave 4 old and 5 new downloads side by side.
    semaphore = std::make_shared<engine::AsyncSemaphore>(maxParallel);
}

void PatchRound::CountFailure(const std::string& name) {
    failedBundles.Add(name);
    std::lock_guard guard(lockObj);
    ++failCount;
}

engine::Task<void> PatchRound::DownloadBundle(BundleData bundle, std::shared_ptr<engine::AsyncSemaphore> permit) {
    // Returns the permit on every way out, including the early ends below and an exception.
    PermitReturn giveBack{std::move(permit)};
    const std::string name = bundle.Name.value_or("");
    const auto localPath = bundlePaths.find(name);
    if (localPath == bundlePaths.end()) {
        engine::Debug::LogError("❌ 잘못된 번들 이름: '" + name + "'");
        CountFailure(name);
        co_return;
    }
    const std::string url = VestaPatchUtility::GetServerBundleUrl(*report->ChannelData, bundle);
    // A negative size in the record becomes a cap of 0 instead of wrapping to a huge one.
    const DownloadLimits capped = limits.WithMaxBytes(static_cast<std::size_t>(std::max<std::int64_t>(0, bundle.Size)));
    std::optional<std::string> data;
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        std::string fault;
        try {
            data = co_await VestaPatchUtility::DownloadBytesAsync(url, RequestsPerAttempt, capped);
            if (data) fault = BundleFile::Mismatch(bundle, *data);
        } catch (const std::exception& e) {
            fault = e.what();
        }
        if (data && fault.empty()) break;
        if (!fault.empty())
            engine::Debug::LogWarning(engine::Format("[Retry {0}] {1} 실패: {2}", attempt, name, fault));
        // Bytes that failed the check are dropped, so after the last attempt an empty value means
        // that no attempt succeeded.
        data.reset();
        co_await VestaPatchUtility::SleepOnWorker(AttemptWaitMs);
    }
    if (!data) {
        engine::Debug::LogWarning("❌ " + name + " 다운로드 실패");
        CountFailure(name);
        co_return;
    }
    if (!BundleFile::Store(localPath->second, *data)) {
        engine::Debug::LogError("❌ 번들 저장 실패: '" + localPath->second.string() + "'");
        writeFailed = true;
        CountFailure(name);
        co_return;
    }
    {
        // Reached only once the file is stored, so the client data never lists a bundle whose
        // write failed. The block frees the report's lock before lockObj is taken.
        std::lock_guard guard(report->Lock());
        report->PatchedSize += bundle.Size;
        ++report->CurrentFileCount;
        report->ClientData->UpdateBundle(name);
    }
    std::lock_guard guard(lockObj);
    ++successCount;
}

} // namespace Orin::VestaPatch
