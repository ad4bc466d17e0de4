#pragma once

#include "VestaPatch/BundleData.h"
#include "VestaPatch/ChannelData.h"
#include "VestaPatch/DownloadLimits.h"
#include "VestaPatch/PatchReport.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/tasks/Task.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Orin::VestaPatch {

// Paths of the patch files, the server addresses, and the downloads.
class VestaPatchUtility {
public:
    // persistent + "/AssetBundles/PatchData", "/AssetBundles/ClientData", "/AssetBundles/" + name.
    static std::string GetPersistentPatchDataPath();
    static std::string GetPersistentClientDataPath();
    static std::string GetPersistentBundlePath(const std::string& bundleName);
    // The folder of the persistent bundles.
    static std::string GetPersistentBundleFolder();
    // The packaged patch data inside the app archive: "jar:file://" + app data + "!/assets/AssetBundles/PatchData".
    static std::string GetStreamingAssetsPatchDataPath();
    // streaming + "/AssetBundles/" + name.
    static std::string GetStreamingAssetsBundlePath(const std::string& bundleName);

    // Output paths of the build tools below their output folder.
    static std::string GetBuildDataPath(const std::string& outputPath);
    static std::string GetDeployDataPath(const std::string& outputPath);
    static std::string GetOutputFullPath(const std::string& outputPlatformPath, int version);
    static std::string GetFullPatchDataFilePath(const std::string& outputPlatformPath, int version);
    static std::string GetOutputPackagePath(const std::string& outputPlatformPath, int version);
    static std::string GetPackagePatchDataFilePath(const std::string& outputPlatformPath, int version);

    // "{URL}/{Build}/{Version}/PatchData" of the channel, and "{URL}/{Build}/{bundle's Version}/{Name}".
    static std::string GetServerPatchDataUrl(const ChannelData& channel);
    static std::string GetServerBundleUrl(const ChannelData& channel, const BundleData& bundle);

    // A bundle name a device may store: "/"-separated segments of [a-z0-9._-], none of them empty,
    // "." or ".." (so no leading "/", backslash or drive letter), or the manifest bundle's own name
    // "AssetBundles".
    static bool IsValidBundleName(std::string_view name);
    // The persistent path of a valid name, checked to lie inside the bundle folder; none for a name
    // that is refused.
    static std::optional<std::filesystem::path> GetSafePersistentBundlePath(std::string_view name);

    // A GET within the limits: its whole transfer may take the time-out (the connection at most
    // 10 s of that), go the stall time without a byte, and bring at most the cap.
    static engine::HttpRequest TimedGet(std::string url, const DownloadLimits& limits);
    // What went wrong with a request, for the log; none when it finished with a 2xx status.
    static std::optional<std::string> RequestError(const engine::HttpResponse& response);
    static int TimeoutMs(float seconds);

    // GET through the engine's web request on the main thread. The finished request, or none with
    // the logged error "<error>\nURL:'<url>'" after an HTTP error status, a network error, the
    // time-out, the stall time or a reply past the cap.
    static engine::Task<std::optional<engine::HttpResponse>> WebRequestGet(std::string url, DownloadLimits limits);

    // The bytes at the address after up to `retryCount` requests, each with its own handle and the
    // limits, on a worker thread (called on the main thread, it moves to one). An empty reply is
    // retried at once; a failed request (an error status, a network error, the time-out or stall
    // time, a reply past the cap) after 500 ms. None after the last request; none without a
    // request for a count of 0 or less.
    static engine::Task<std::optional<std::string>> DownloadBytesAsync(std::string url, int retryCount,
                                                                       DownloadLimits limits = {});

    // One bundle of the report's channel fetched with a single request (no retry), cut off as soon
    // as it passes its record's size, and stored in persistent storage once its size and hash
    // match its record; its size is added to the
    // report's PatchedSize and its name to the report's client data (CurrentFileCount stays).
    // Never throws: any failure logs "Download failed: <name>, <reason>" and gives false. On a
    // worker thread (called on the main thread, it moves to one).
    static engine::Task<bool> TryDownloadBundleHttpClient(BundleData bundleData,
                                                          std::shared_ptr<PatchReport> patchReport,
                                                          DownloadLimits limits = {});

    // The steady-clock wait of the downloads on worker threads (SleepAsync). A test may put in
    // another (for instance one that records the waits and returns at once); none restores it.
    using WorkerSleep = std::function<engine::Task<void>(int milliseconds)>;
    static void SetWorkerSleep(WorkerSleep sleep);
    static engine::Task<void> SleepOnWorker(int milliseconds);
};

} // namespace Orin::VestaPatch
