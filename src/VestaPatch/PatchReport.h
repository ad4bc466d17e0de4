#pragma once

#include "VestaPatch/BundleData.h"
#include "VestaPatch/ChannelData.h"
#include "VestaPatch/ClientData.h"
#include "VestaPatch/PatchData.h"
#include "VestaPatch/PatchResult.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Orin::VestaPatch {

// The outcome of a collection, which the patch rounds then work on and the login screen polls.
// Bundle downloads on worker threads change PatchedSize, CurrentFileCount and the client data's
// list under Lock(); readers on other threads read the progress under it too (ReadProgress).
class PatchReport {
public:
    PatchResult Result = PatchResult::None;
    // Bundles to fetch, in the server's order (the server's records).
    std::vector<BundleData> PatchBundles;
    // Bundles to delete from persistent storage (records of the persistent patch data).
    std::vector<BundleData> DeleteBundles;
    // Sum of Size over PatchBundles, and bytes fetched so far in the current round.
    std::int64_t TotalSize = 0;
    std::int64_t PatchedSize = 0;
    std::optional<PatchData> ServerPatchData;
    std::shared_ptr<VestaPatch::ClientData> ClientData;
    std::optional<VestaPatch::ChannelData> ChannelData;
    std::int32_t CurrentFileCount = 0;
    std::int32_t MaxFileCount = 0;
    // Names of the bundles that failed in the last round.
    std::vector<std::string> FailList;
    // The automatic patch has ended on this report: no retry follows. Results in between retries
    // leave it false.
    bool IsFinal = false;

    struct Progress {
        std::int64_t patchedSize = 0;
        std::int64_t totalSize = 0;
        std::int32_t currentFileCount = 0;
        std::int32_t maxFileCount = 0;
    };
    Progress ReadProgress() const;

    std::mutex& Lock() const { return lock; }

private:
    mutable std::mutex lock;
};

} // namespace Orin::VestaPatch
