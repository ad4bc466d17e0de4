#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Orin::VestaPatch {

// The package's settings: the data asset "VestaPatchData" (data/Resources/VestaPatchData.json,
// keys named as the fields; a missing key keeps the value below).
struct VestaPatchData {
    // Editor mode: no patching and direct asset loading inside an editor; this build has none.
    bool applyEditorMode = true;
    // Where the manifest bundle starts inside its file.
    std::uint64_t bundleBytesOffset = 0;
    // The type name of the asset-path to bundle-name converter; empty or "None" means unset.
    std::optional<std::string> pathConverterType;
    // VestaPatcher::Init starts the automatic patch.
    bool patchAutoPatch = true;
    // Retries of the collection, and rounds of the patch.
    std::int32_t patchRetryCount = 3;
    // Seconds of frame time between retries.
    std::int32_t patchRetryInterval = 1;
    std::int32_t poolMaxCache = 5;
    bool poolEnableAutoRelease = true;
    float poolAutoReleaseDuration = 30;
    // An editor flag; the game ignores it.
    bool dirty = false;
    // Seconds a single download (a record or one request for a bundle) may take before it counts
    // as failed.
    float downloadTimeout = 30;
    // Seconds a download may go, connected, without receiving a byte before it counts as timed out:
    // a server that accepts and stays silent costs this, not the whole time-out, per request.
    float downloadStallTimeout = 10;
    // The most bytes a record (deploy data, patch data) and a voice list may hold; a longer one is
    // refused with an error. Far above any real one (a few kilobytes). A bundle's cap is its
    // record's size.
    std::int64_t recordMaxBytes = 16 * 1024 * 1024;
    std::int64_t voiceListMaxBytes = 4 * 1024 * 1024;

    // The packaged settings; none, silently, when the asset is missing.
    static std::shared_ptr<VestaPatchData> Load();
};

void from_json(const nlohmann::json& json, VestaPatchData& data);

} // namespace Orin::VestaPatch
