/*
 * Fills the settings from JSON and loads them as a data asset. The JSON library finds from_json by
 * the argument's type, and fields without a usable key keep the value they already have.
 */
#include "VestaPatch/VestaPatchData.h"

#include "engine/io/DataAsset.h"

namespace Orin::VestaPatch {

namespace {
// A null counts as missing: "patchRetryCount": null leaves 3. A value of the wrong type, such as a
// text for a number, throws.
template <class T> void Read(const nlohmann::json& json, const char* key, T& field) {
    if (auto found = json.find(key); found != json.end() && !found->is_null()) found->get_to(field);
}
} // namespace

void from_json(const nlohmann::json& json, VestaPatchData& data) {
    Read(json, "applyEditorMode", data.applyEditorMode);
    Read(json, "bundleBytesOffset", data.bundleBytesOffset);
    // Handled apart because the field is optional: anything but a string leaves it as it was,
    // without throwing.
    if (auto found = json.find("pathConverterType"); found != json.end() && found->is_string())
        data.pathConverterType = found->get<std::string>();
    Read(json, "patchAutoPatch", data.patchAutoPatch);
    Read(json, "patchRetryCount", data.patchRetryCount);
    Read(json, "patchRetryInterval", data.patchRetryInterval);
    Read(json, "poolMaxCache", data.poolMaxCache);
    Read(json, "poolEnableAutoRelease", data.poolEnableAutoRelease);
    Read(json, "poolAutoReleaseDuration", data.poolAutoReleaseDuration);
    Read(json, "dirty", data.dirty);
    Read(json, "downloadTimeout", data.downloadTimeout);
    Read(json, "downloadStallTimeout", data.downloadStallTimeout);
    Read(json, "recordMaxBytes", data.recordMaxBytes);
    Read(json, "voiceListMaxBytes", data.voiceListMaxBytes);
}

std::shared_ptr<VestaPatchData> VestaPatchData::Load() {
    // The static makes the registration run once, on the first call, and before the lookup below.
    static const bool registered = (engine::RegisterDataAsset<VestaPatchData>(), true);
    (void)registered;
    return engine::Resources::Load<VestaPatchData>("VestaPatchData");
}

} // namespace Orin::VestaPatch
