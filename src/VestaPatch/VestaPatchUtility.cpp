/*
 * Builds the locations of patch files on the device, in the build output and on the server,
 * decides which bundle names may become device paths, and runs the downloads. The downloads share
 * TimedGet for their limits and RequestError for judging the reply. WebRequestGet awaits the
 * client, while the other two block their thread in Fetch and so leave the main thread first. A
 * bundle passes the name check, one request, the comparison with its record and the write to
 * storage before the report is updated under its lock.
 */
#include "VestaPatch/VestaPatchUtility.h"

#include "VestaPatch/BundleFile.h"
#include "VestaPatch/VestaPatchConst.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/io/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/SleepAsync.h"
#include "engine/tasks/ThreadPool.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Orin::VestaPatch {

namespace {

// Brings its own leading slash, so callers append it directly: "PatchData" gives
// "/AssetBundles/PatchData".
std::string Sub(std::string_view name) {
    return "/" + std::string(VestaPatchConst::ASSET_BUNDLE_SUBDIRECTORY_NAME) + "/" + std::string(name);
}

std::string Persistent(std::string_view name) {
    return engine::Application::persistentDataPath() + Sub(name);
}

// For "out/android", "Full" and 7 the result is "out/android/Full/7".
std::string OutputPath(const std::string& outputPlatformPath, std::string_view folder, int version) {
    return engine::Format("{0}/{1}/{2}", outputPlatformPath, folder, version);
}

// Capitals are refused, so "voice_01" passes and "Voice_01" does not. The slash is missing here
// because the caller has already split the name at it.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

// The mutex is needed because the wait may be replaced on one thread while downloads read it on
// others.
struct SleepSlot {
    std::mutex mutex;
    VestaPatchUtility::WorkerSleep sleep;
};

SleepSlot& TheSleep() {
    static SleepSlot slot;
    return slot;
}

} // namespace

std::string VestaPatchUtility::GetPersistentPatchDataPath() {
    return Persistent(VestaPatchConst::PATCH_DATA_FILE_NAME);
}

std::string VestaPatchUtility::GetPersistentClientDataPath() {
    return Persistent(VestaPatchConst::CLIENT_DATA_FILE_NAME);
}

std::string VestaPatchUtility::GetPersistentBundlePath(const std::string& bundleName) {
    return Persistent(bundleName);
}

std::string VestaPatchUtility::GetPersistentBundleFolder() {
    return engine::Application::persistentDataPath() + "/" +
           std::string(VestaPatchConst::ASSET_BUNDLE_SUBDIRECTORY_NAME);
}

// In a jar address the part before "!" names the archive and the part after it the entry inside.
std::string VestaPatchUtility::GetStreamingAssetsPatchDataPath() {
    return "jar:file://" + engine::Application::dataPath() + "!/assets" + Sub(VestaPatchConst::PATCH_DATA_FILE_NAME);
}

std::string VestaPatchUtility::GetStreamingAssetsBundlePath(const std::string& bundleName) {
    return engine::Application::streamingAssetsPath() + Sub(bundleName);
}

std::string VestaPatchUtility::GetBuildDataPath(const std::string& outputPath) {
    return outputPath + "/" + std::string(VestaPatchConst::BUILD_DATA_FILE_NAME);
}

std::string VestaPatchUtility::GetDeployDataPath(const std::string& outputPath) {
    return outputPath + "/" + std::string(VestaPatchConst::DEPLOY_DATA_FILE_NAME);
}

std::string VestaPatchUtility::GetOutputFullPath(const std::string& outputPlatformPath, int version) {
    return OutputPath(outputPlatformPath, VestaPatchConst::FULL_DIRECTORY_NAME, version);
}

std::string VestaPatchUtility::GetFullPatchDataFilePath(const std::string& outputPlatformPath, int version) {
    return GetOutputFullPath(outputPlatformPath, version) + "/" + std::string(VestaPatchConst::PATCH_DATA_FILE_NAME);
}

std::string VestaPatchUtility::GetOutputPackagePath(const std::string& outputPlatformPath, int version) {
    return OutputPath(outputPlatformPath, VestaPatchConst::PACKAGE_DIRECTORY_NAME, version);
}

std::string VestaPatchUtility::GetPackagePatchDataFilePath(const std::string& outputPlatformPath, int version) {
    return GetOutputPackagePath(outputPlatformPath, version) + "/" + std::string(VestaPatchConst::PATCH_DATA_FILE_NAME);
}

// A missing URL or build becomes an empty text, and its slash stays: no URL, build "b" and version
// 3 give "/b/3/PatchData".
std::string VestaPatchUtility::GetServerPatchDataUrl(const ChannelData& channel) {
    return engine::Format("{0}/{1}/{2}/{3}", channel.URL.value_or(""), channel.Build.value_or(""), channel.Version,
                          VestaPatchConst::PATCH_DATA_FILE_NAME);
}

// The version is the bundle's, not the channel's: a bundle recorded with version 3 is fetched from
// folder 3 even when the channel stands at 5.
std::string VestaPatchUtility::GetServerBundleUrl(const ChannelData& channel, const BundleData& bundle) {
    return engine::Format("{0}/{1}/{2}/{3}", channel.URL.value_or(""), channel.Build.value_or(""), bundle.Version,
                          bundle.Name.value_or(""));
}

bool VestaPatchUtility::IsValidBundleName(std::string_view name) {
    // The manifest's name has capitals, which the character check below would refuse, so it is
    // accepted first.
    if (name == VestaPatchConst::ASSET_BUNDLE_MANIFEST_NAME) return true;
    if (name.empty()) return false;
    // The comparison includes the size so that a trailing slash is seen. For "a/" the second round
    // starts at 2, finds an empty segment and refuses the name; for "a/b" the rounds take "a" and
    // "b", and start then stands at 4, past the size of 3.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == ".." ||
            !std::all_of(segment.begin(), segment.end(), IsNameCharacter))
            return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> VestaPatchUtility::GetSafePersistentBundlePath(std::string_view name) {
    if (!IsValidBundleName(name)) return std::nullopt;
    std::error_code error;
    // The folder is resolved too, so that both paths are compared in the same form. The weak
    // variant accepts parts that do not exist yet, as before the first download.
    const std::filesystem::path folder = std::filesystem::weakly_canonical(GetPersistentBundleFolder(), error);
    if (error) return std::nullopt;
    // Resolved, links included: a link inside the folder cannot lead the write outside it.
    const std::filesystem::path path = std::filesystem::weakly_canonical(folder / name, error);
    // For the folder "/d/AssetBundles", a path "/d/AssetBundles/a/b" gives "a/b" and is accepted,
    // while "/d/other" gives "../other" and is refused by its first element.
    const std::filesystem::path inside = path.lexically_relative(folder);
    if (error || inside.empty() || *inside.begin() == "..") return std::nullopt;
    return path;
}

// The outcome is judged before the status, which means something only for a finished request.
// Redirect codes count as errors too: 204 passes, 304 gives "HTTP status 304".
std::optional<std::string> VestaPatchUtility::RequestError(const engine::HttpResponse& response) {
    if (!response.finished()) return std::string(engine::HttpOutcomeName(response.outcome)) + ": " + response.error;
    if (response.status < 200 || response.status >= 300) return "HTTP status " + std::to_string(response.status);
    return std::nullopt;
}

// Rounds to the nearest millisecond and never goes below 1: 0.25 gives 250, while 0, 0.0004 and
// negative values give 1.
int VestaPatchUtility::TimeoutMs(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * 1000)));
}

engine::HttpRequest VestaPatchUtility::TimedGet(std::string url, const DownloadLimits& limits) {
    engine::HttpRequest request = engine::HttpRequest::Get(std::move(url));
    request.timeoutMs = TimeoutMs(limits.timeoutSeconds);
    // Connecting may not take longer than the whole transfer: a time-out of 2 s lowers a longer
    // connection limit to 2000 ms.
    request.connectTimeoutMs = std::min(request.connectTimeoutMs, request.timeoutMs);
    request.stallTimeoutMs = TimeoutMs(limits.stallSeconds);
    request.maxBytes = limits.maxBytes;
    return request;
}

engine::Task<std::optional<engine::HttpResponse>> VestaPatchUtility::WebRequestGet(std::string url,
                                                                                   DownloadLimits limits) {
    // The address is copied into the request, not moved, because the error text below still needs
    // it.
    engine::HttpResponse response = co_await engine::HttpClient::Main().SendAsync(TimedGet(url, limits));
    if (std::optional<std::string> error = RequestError(response)) {
        engine::Debug::LogError(*error + "\nURL:'" + url + "'");
        co_return std::nullopt;
    }
    co_return response;
}

engine::Task<std::optional<std::string>> VestaPatchUtility::DownloadBytesAsync(std::string url, int retryCount,
                                                                               DownloadLimits limits) {
    if (retryCount <= 0) co_return std::nullopt;
    // The requests block their thread, which must not be the main thread.
    if (engine::MainThread::IsMainThread()) co_await engine::ThreadPool::SwitchTo{};
    const engine::HttpRequest request = TimedGet(url, limits);
    // The count covers the first request as well: 3 means three requests in all. An empty reply
    // uses up one of them just as a failure does.
    for (int attempt = 1; attempt <= retryCount; ++attempt) {
        engine::HttpResponse response = engine::HttpClient::Fetch(request);
        if (std::optional<std::string> error = RequestError(response)) {
            engine::Debug::LogWarning(
                engine::Format("[Retry {0}] Failed to download: {1} \n{2}", attempt, url, *error));
            co_await SleepOnWorker(500);
        } else if (response.body.empty()) {
            engine::Debug::LogWarning(engine::Format("[Retry {0}] No data received from: {1}", attempt, url));
        } else {
            co_return std::move(response.body);
        }
    }
    co_return std::nullopt;
}

engine::Task<bool> VestaPatchUtility::TryDownloadBundleHttpClient(BundleData bundleData,
                                                                  std::shared_ptr<PatchReport> patchReport,
                                                                  DownloadLimits limits) {
    const std::string name = bundleData.Name.value_or("");
    if (engine::MainThread::IsMainThread()) co_await engine::ThreadPool::SwitchTo{};
    // Holds the first reason for failure; still empty at the end means the bundle is stored.
    std::string fault;
    if (!patchReport || !patchReport->ChannelData || !patchReport->ClientData) {
        fault = "the report holds no collected channel";
    } else if (std::optional<std::filesystem::path> path = GetSafePersistentBundlePath(name); !path) {
        fault = "the name is no bundle name";
    } else {
        // Cut off as soon as it passes the record's size, which it then cannot match.
        const std::size_t size = static_cast<std::size_t>(std::max<std::int64_t>(0, bundleData.Size));
        engine::HttpResponse response = engine::HttpClient::Fetch(
            TimedGet(GetServerBundleUrl(*patchReport->ChannelData, bundleData), limits.WithMaxBytes(size)));
        if (std::optional<std::string> error = RequestError(response)) {
            // Mismatch gives an empty text for a match; any other text stays in the fault and is
            // logged below. Only a matching body reaches Store, so a wrong one does not touch the
            // stored file.
            fault = *error;
        } else if (fault = BundleFile::Mismatch(bundleData, response.body); fault.empty()) {
            if (!BundleFile::Store(*path, response.body)) fault = "cannot write " + path->string();
        }
    }
    if (!fault.empty()) {
        engine::Debug::LogError("Download failed: " + name + ", " + fault);
        co_return false;
    }
    // Taken only after the transfer and the write, so parallel downloads do not wait for each
    // other's network time. Both updates happen under one hold, and nothing is awaited meanwhile,
    // since a mutex must be released by the thread that locked it.
    std::lock_guard guard(patchReport->Lock());
    patchReport->PatchedSize += bundleData.Size;
    patchReport->ClientData->UpdateBundle(name);
    co_return true;
}

void VestaPatchUtility::SetWorkerSleep(WorkerSleep sleep) {
    std::lock_guard lock(TheSleep().mutex);
    TheSleep().sleep = std::move(sleep);
}

// No coroutine itself: it hands back the task of the chosen wait for the caller to await.
engine::Task<void> VestaPatchUtility::SleepOnWorker(int milliseconds) {
    WorkerSleep sleep;
    {
        // Copied under the lock and called outside it, so a replacement may itself call
        // SetWorkerSleep without a deadlock.
        std::lock_guard lock(TheSleep().mutex);
        sleep = TheSleep().sleep;
    }
    return sleep ? sleep(milliseconds) : engine::SleepAsync(milliseconds);
}

} // namespace Orin::VestaPatch
