/*
 * Compares the server's patch data with the copies in the package and in persistent storage, then
 * downloads, deletes and records until the device matches. Control runs from Init through
 * AutoPatch to RunAutoPatch, which repeats Collect until its report is usable or final and then
 * works on that same report with Patch, round by round. The report is published in the one shared
 * State, where IsPatched and IsPatchFailed read it while the coroutines change it in place. Init
 * has to come first, because a run takes its settings, address and channel from that State.
 */
#include "VestaPatch/VestaPatcher.h"

#include "VestaPatch/BundleFile.h"
#include "VestaPatch/BundleHash.h"
#include "VestaPatch/PatchEvents.h"
#include "VestaPatch/PatchRound.h"
#include "VestaPatch/RecordFile.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/net/HttpClient.h"
#include "engine/tasks/FrameWaits.h"

#include <algorithm>
#include <set>

namespace Orin::VestaPatch {

namespace {

struct State {
    // Shared with the running coroutines, which hold their own references, so clearing this one
    // never frees a report in use.
    std::shared_ptr<VestaPatch::PatchReport> report;
    bool initialized = false;
    std::shared_ptr<const VestaPatchData> data;
    std::string deployDataUrl;
    std::string channel;
};

State& S() {
    static State state;
    return state;
}

// A report with a result but no records. Patch returns at once on such a report, because it
// requires the client, server and channel data.
std::shared_ptr<VestaPatch::PatchReport> ReportOf(PatchResult result) {
    auto report = std::make_shared<VestaPatch::PatchReport>();
    report->Result = result;
    return report;
}

// Empty both when there is no patch data and when the data carries no hash.
std::optional<std::string> HashOf(const std::optional<PatchData>& data) {
    return data ? data->Hash : std::nullopt;
}

// "Name[Version]" of the channel, as the collection's messages show it.
std::string BuildAndVersion(const std::optional<std::string>& build, const ChannelData& channel) {
    // Build "1.2" with version 5 gives "1.2[5]"; without a build the text is just "[5]".
    return engine::Format("{0}[{1}]", build.value_or(""), channel.Version);
}

} // namespace

// Returns a copy, so a coroutine that took its settings at the start keeps the same values across
// its waits, even if Shutdown runs meanwhile.
VestaPatchData VestaPatcher::Settings() {
    return S().data ? *S().data : VestaPatchData{};
}

void VestaPatcher::Init(std::shared_ptr<const VestaPatchData> data, std::string deployDataUrl, std::string channel) {
    State& s = S();
    if (s.initialized) return;
    s.data = std::move(data);
    s.deployDataUrl = std::move(deployDataUrl);
    s.channel = std::move(channel);
    s.initialized = true;
    engine::Debug::Log("VestaPatcher channel: " + s.channel);
    // Last, because the run it starts reads the data, address and channel stored above.
    if (Settings().patchAutoPatch) AutoPatch();
}

// With no report both IsPatched and IsPatchFailed are false, so waits begun now last until a later
// report ends.
void VestaPatcher::Reset() {
    S().report.reset();
}

// Replacing the whole State also clears the initialized flag, which is what lets Init work again.
// The analytics receiver is held by PatchEvents and is not touched here.
void VestaPatcher::Shutdown() {
    S() = State{};
}

void VestaPatcher::SetAnalytics(std::shared_ptr<IPatchAnalytics> analytics) {
    PatchEvents::Install(std::move(analytics));
}

std::shared_ptr<PatchReport> VestaPatcher::PatchReport() {
    return S().report;
}

// Looks at the result alone, not at IsFinal: a published report counts as patched from the moment
// its Result becomes Success.
bool VestaPatcher::IsPatched() {
    return S().report && S().report->Result == PatchResult::Success;
}

bool VestaPatcher::IsPatchFailed() {
    // IsFinal is needed because a published report also carries a failure result while a retry is
    // still pending; without it waits would end on the first failed attempt.
    return S().report && S().report->IsFinal && S().report->Result != PatchResult::Success;
}

engine::Task<bool> VestaPatcher::WaitForPatchFinishAsync() {
    co_await engine::WaitUntilAsync([] { return Ended(); });
    co_return IsPatched();
}

void VestaPatcher::AutoPatch() {
    RunAutoPatch();
}

// Runs in two phases, each with its own use of patchRetryCount. The first collects until there is
// something to patch or the outcome is settled; the second runs patch rounds on the collected
// report. With a count of 3 there are at most four collections (the first and three retries) but
// at most three patch rounds.
engine::Task<void> VestaPatcher::RunAutoPatch() {
    const VestaPatchData settings = Settings();
    // The setting is in seconds and the delay takes milliseconds: 5 becomes 5000.
    const int intervalMs = settings.patchRetryInterval * 1000;
    PatchEvents::Send("Login_AutoPatch");
    std::shared_ptr<VestaPatch::PatchReport> report = co_await Collect();
    // Published even when the collection failed, so PatchReport() shows the current state during
    // the retry delay. IsFinal stays unset, which keeps the waits going.
    S().report = report;
    for (int budget = settings.patchRetryCount;;) {
        const PatchResult result = report->Result;
        // Collected is the normal way on to the download phase.
        if (result == PatchResult::None || result == PatchResult::Collected) break;
        // Success, a running patch and an out-of-date build end here; a failed collection is
        // retried while the budget lasts.
        const bool retry = result != PatchResult::Success && result != PatchResult::Patching &&
                           result != PatchResult::Failure_OutOfDate && budget > 0;
        if (!retry) {
            report->IsFinal = true;
            co_return;
        }
        --budget;
        engine::Debug::LogWarning(engine::Format("Collect 실패, {0}초 후 재시도", settings.patchRetryInterval));
        co_await engine::Delay(intervalMs);
        report = co_await Collect();
        S().report = report;
    }

    PatchEvents::Send("Login_Download_Start");
    engine::Debug::Log(engine::Format("총 다운로드 용량: {0:N2} KB", static_cast<float>(report->TotalSize) / 1024.0f));
    // Every round works on the same report object, so whoever holds it from PatchReport() can
    // follow the progress across retries.
    for (int round = 1; round <= settings.patchRetryCount; ++round) {
        co_await Patch(report);
        if (report->Result == PatchResult::Success) break;
        // Empty when the round failed while saving the records; PatchBundles and the counters then
        // stay as they are for the next round.
        if (!report->FailList.empty()) {
            // Narrows the next round to what failed. With bundles A, B and C and only B in
            // FailList, PatchBundles becomes B alone, TotalSize becomes B's size and MaxFileCount
            // becomes 1.
            const std::set<std::string> failed(report->FailList.begin(), report->FailList.end());
            // The downloads of a round run on other threads, so the list and its counters change
            // together under the report's lock. The guard ends with this block and is not held
            // across the delay below.
            std::lock_guard guard(report->Lock());
            std::erase_if(report->PatchBundles,
                          [&](const BundleData& bundle) { return !failed.contains(bundle.Name.value_or("")); });
            report->TotalSize = 0;
            for (const BundleData& bundle : report->PatchBundles)
                report->TotalSize += bundle.Size;
            // Progress restarts from zero, because the totals now cover only the remaining
            // bundles.
            report->PatchedSize = 0;
            report->CurrentFileCount = 0;
            report->MaxFileCount = static_cast<std::int32_t>(report->PatchBundles.size());
            report->FailList.clear();
            engine::Debug::LogWarning(engine::Format("다시 시도할 번들 수: {0}", report->MaxFileCount));
        }
        // No delay after the last round, since nothing follows it: with a count of 3 the delays
        // come after rounds 1 and 2.
        if (round < settings.patchRetryCount) {
            engine::Debug::LogWarning(engine::Format("Patch 실패, {0}초 후 재시도", settings.patchRetryInterval));
            co_await engine::Delay(intervalMs);
        }
    }
    PatchEvents::Send("Login_Download_Complete", {{"pathResult", std::string(PatchResultName(report->Result))}});
    if (report->Result != PatchResult::Success) engine::Debug::LogWarning("Patch 최종 실패");
    // Set last: for a failed patch this is what ends the waits, so the event and the warning come
    // before it.
    report->IsFinal = true;
}

// Moves Result to Patching and then to Success or a failure. The order is download, delete, save:
// a failed download returns before anything is deleted or the records are saved here, so the next
// round can start from the same report.
engine::Task<void> VestaPatcher::Patch(std::shared_ptr<VestaPatch::PatchReport> patchReport) {
    // Only a collected report holds the records a round works on.
    if (IsPatched() || !patchReport || !patchReport->ClientData || !patchReport->ServerPatchData ||
        !patchReport->ChannelData)
        co_return;
    // The by-value shared pointer lives in the coroutine's frame, so this reference stays valid
    // across the download.
    VestaPatch::PatchReport& report = *patchReport;
    report.Result = PatchResult::Patching;
    // With nothing to fetch the round still goes on, since there may be bundles to delete and the
    // new records must be saved.
    if (!report.PatchBundles.empty()) {
        auto round = std::make_shared<PatchRound>(patchReport, DownloadLimits::Of(Settings()));
        PatchRound::Outcome outcome = co_await round->Download();
        if (!outcome.failed.empty()) {
            report.FailList = std::move(outcome.failed);
            report.Result =
                outcome.writeFailed ? PatchResult::Failure_WriteFailure : PatchResult::Failure_BundleDownloadFailure;
            engine::Debug::LogWarning(engine::Format("Patch 실패: {0}개 번들", report.FailList.size()));
            co_return;
        }
    }
    for (const BundleData& bundle : report.DeleteBundles)
        DeleteBundle(*report.ClientData, bundle.Name.value_or(""));
    // The client data first: its save creates the folder.
    report.ClientData->IsObsolete = false;
    // The server's patch data is written only after the client data was saved. Its hash is what
    // Collect later compares with the server's, so after a failure here the stored hash is still
    // the old one and a later collection finds work to do.
    if (!report.ClientData->SaveToPersistent() || !report.ServerPatchData->SaveToPersistent()) {
        report.Result = PatchResult::Failure_WriteFailure;
        engine::Debug::LogError("Patch 실패: 패치 기록을 저장할 수 없음 '" +
                                VestaPatchUtility::GetPersistentBundleFolder() + "'");
        co_return;
    }
    report.Result = PatchResult::Success;
    engine::Debug::Log("✅ Patch 완료: " + BuildAndVersion(report.ChannelData->Build, *report.ChannelData));
    BundleFile::RemovePartialDownloads();
}

void VestaPatcher::DeleteBundle(ClientData& clientData, const std::string& name) {
    engine::Debug::Log("Deleting Bundle:'" + name + "'");
    // Gives no path for a name it refuses; then no file is touched.
    if (std::optional<std::filesystem::path> path = VestaPatchUtility::GetSafePersistentBundlePath(name)) {
        std::error_code error;
        // The error_code overloads report failures without throwing. A file that is already gone
        // is not a regular file, so it passes without a warning.
        if (std::filesystem::is_regular_file(*path, error) && !std::filesystem::remove(*path, error))
            engine::Debug::LogWarning("Could not delete " + path->string() + ": " + error.message());
    } else {
        engine::Debug::LogError("Deleting Bundle: refused the name '" + name + "'");
    }
    // The record drops the name in every case, whether or not a file was removed.
    clientData.DeleteBundle(name);
}

engine::Task<std::optional<DeployData>> VestaPatcher::DownloadDeployData() {
    // Copied before the request, so that the messages and the parser below name the address that
    // was used even if State changes during the wait.
    const std::string url = S().deployDataUrl;
    engine::HttpResponse response = co_await engine::HttpClient::Main().SendAsync(
        VestaPatchUtility::TimedGet(url, DownloadLimits::ForRecords(Settings())));
    if (std::optional<std::string> error = VestaPatchUtility::RequestError(response)) {
        engine::Debug::LogError("[DownloadError] " + *error + " / URL: " + url);
        co_return std::nullopt;
    }
    if (response.body.empty()) {
        engine::Debug::LogError("DownloadHandler is null or data is empty.");
        co_return std::nullopt;
    }
    co_return RecordFile::FromXml<DeployData>(response.body, url);
}

// Tests the cheap outcomes first and returns early with a bare result; only when the server's hash
// differs from both local copies does it compare bundle by bundle. It changes records on disk only
// to mark the persistent copy obsolete or current again.
engine::Task<std::shared_ptr<PatchReport>> VestaPatcher::Collect() {
    const VestaPatchData settings = Settings();
    const std::string channelName = S().channel;
    const std::optional<DeployData> deploy = co_await DownloadDeployData();
    if (!deploy) {
        engine::Debug::LogError("Deploy Data Not Found");
        co_return ReportOf(PatchResult::Failure_NotFoundDeployData);
    }
    const ChannelData* found = deploy->FindChannel(channelName);
    if (!found) {
        engine::Debug::LogError("Channel Not Found:'" + channelName + "'");
        co_return ReportOf(PatchResult::Failure_NotFoundChannel);
    }
    const ChannelData channel = *found;
    // Version 0 means nothing was released for the channel, which counts as success: the game runs
    // with what it has.
    if (channel.Version == 0) {
        engine::Debug::Log("No patch released");
        co_return ReportOf(PatchResult::Success);
    }
    const std::string serverUrl = VestaPatchUtility::GetServerPatchDataUrl(channel);
    std::optional<PatchData> server =
        co_await PatchData::DownloadFromUrl(serverUrl, DownloadLimits::ForRecords(settings));
    if (!server) {
        engine::Debug::LogError("Patch Data Not Found:'" + serverUrl + "'");
        co_return ReportOf(PatchResult::Failure_NotFoundServerPatchData);
    }

    std::optional<PatchData> persistent = PatchData::LoadAtPath(VestaPatchUtility::GetPersistentPatchDataPath(), false);
    const std::optional<PatchData> packaged =
        PatchData::LoadAtPath(VestaPatchUtility::GetStreamingAssetsPatchDataPath(), true);

    if (BundleHash::Same(HashOf(packaged), server->Hash)) {
        engine::Debug::Log("Newest Package Version:'" + BuildAndVersion(channel.Build, channel) + "'");
        // The app's own copy is current: what persistent storage holds must not be used.
        bool saved = true;
        if (persistent) {
            // Without a build the records no longer tie to one; a later collection that needs them
            // again adopts the channel's build instead of reporting them out of date.
            persistent->Build.reset();
            saved = persistent->SaveToPersistent();
            if (std::shared_ptr<ClientData> client =
                    ClientData::LoadAtPath(VestaPatchUtility::GetPersistentClientDataPath());
                client && saved) {
                // Flagged only once the patch data was saved, so a failed first save leaves the
                // client data alone.
                client->IsObsolete = true;
                saved = client->SaveToPersistent();
            }
        }
        if (!saved) {
            engine::Debug::LogError("Collect: the persistent patch records could not be marked obsolete");
            co_return ReportOf(PatchResult::Failure_WriteFailure);
        }
        co_return ReportOf(PatchResult::Success);
    }

    if (persistent && !persistent->Build) persistent->Build = channel.Build;
    // Persistent records made for another build end the automatic patch without a retry, as
    // collecting again would give the same answer.
    if (persistent && persistent->Build != channel.Build) {
        engine::Debug::LogError(
            engine::Format("Current Build Is Out Of Date:'{0}[{1}]'", persistent->Build.value_or(""), channel.Version));
        co_return ReportOf(PatchResult::Failure_OutOfDate);
    }

    std::shared_ptr<ClientData> client = ClientData::GetOrCreate(true);
    if (BundleHash::Same(HashOf(persistent), server->Hash)) {
        engine::Debug::Log("Newest Version:'" + BuildAndVersion(channel.Build, channel) + "'");
        // Set by an earlier collection that found the package current. The persistent bundles
        // match the server again, so they go back into use without a download.
        if (client->IsObsolete) {
            client->IsObsolete = false;
            if (!client->SaveToPersistent()) {
                engine::Debug::LogError("Collect: the persistent client data could not be saved");
                co_return ReportOf(PatchResult::Failure_WriteFailure);
            }
        }
        co_return ReportOf(PatchResult::Success);
    }

    auto report = std::make_shared<VestaPatch::PatchReport>();
    // Starts as a copy of all persistent bundles and shrinks as the server's list is matched; what
    // remains is deleted. Example: the server lists A, B and C, the package has the current B, and
    // storage holds an old A, a B and a D. A and C are fetched, B and D deleted.
    std::vector<BundleData> leftovers = persistent ? persistent->Bundles : std::vector<BundleData>{};
    const std::vector<BundleData> noBundles;
    const std::vector<BundleData>& packagedBundles = packaged ? packaged->Bundles : noBundles;
    std::set<std::string> listed;
    for (const BundleData& bundle : server->Bundles) {
        // Two downloads of one name would write one file: the first entry counts.
        if (!listed.insert(bundle.Name.value_or("")).second) {
            engine::Debug::LogError("Patch Data '" + serverUrl + "' lists the bundle '" + bundle.Name.value_or("") +
                                    "' twice; the first entry counts");
            continue;
        }
        const BundleData* inPackage = FindBundle(packagedBundles, bundle.Name);
        // Leaves any stored copy among the leftovers on purpose: the package already has this
        // bundle, so the persistent one is deleted.
        if (inPackage && BundleHash::Same(inPackage->Hash, bundle.Hash)) continue;
        const BundleData* stored = FindBundle(leftovers, bundle.Name);
        // Worked out before the erase, which invalidates the stored pointer.
        const bool current = stored && BundleHash::Same(stored->Hash, bundle.Hash);
        // The pointer's distance from the start of the vector is the index to erase. An outdated
        // copy is taken out too, because its replacement is downloaded and it must not be deleted
        // afterwards.
        if (stored) leftovers.erase(leftovers.begin() + (stored - leftovers.data()));
        if (current) continue;
        report->PatchBundles.push_back(bundle);
        report->TotalSize += bundle.Size;
    }
    if (persistent) persistent->Bundles = leftovers;
    report->DeleteBundles = std::move(leftovers);
    report->ServerPatchData = std::move(server);
    report->ClientData = std::move(client);
    report->ChannelData = channel;
    // Marks the report as ready for Patch; RunAutoPatch leaves its collection loop on this value.
    report->Result = PatchResult::Collected;
    co_return report;
}

} // namespace Orin::VestaPatch
