#include "VestaPatch/PatchData.h"

#include "VestaPatch/RecordFile.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "engine/net/HttpClient.h"

namespace Orin::VestaPatch {

namespace {
// A patch data is a few kilobytes; anything far larger is not one.
constexpr std::size_t MaxRecordBytes = 16 * 1024 * 1024;
} // namespace

const engine::XmlRecordSchema<PatchData>& PatchData::Schema() {
    static const engine::XmlRecordSchema<PatchData> schema(
        "PatchData", {
                         engine::XmlAttribute("Build", &PatchData::Build),
                         engine::XmlAttribute("Hash", &PatchData::Hash),
                         engine::XmlList("Bundles", &PatchData::Bundles, BundleData::Schema()),
                     });
    return schema;
}

std::optional<PatchData> PatchData::LoadAtPath(const std::string& path, bool isstream) {
    if (!isstream) return RecordFile::Load<PatchData>(path);
    const engine::HttpResponse read = engine::HttpClient::GetBlocking(
        path, VestaPatchUtility::TimeoutMs(VestaPatchUtility::DefaultTimeout), MaxRecordBytes);
    if (VestaPatchUtility::RequestError(read)) return std::nullopt;
    return RecordFile::FromXml<PatchData>(read.body, path);
}

engine::Task<std::optional<PatchData>> PatchData::DownloadFromUrl(std::string url, float timeoutSeconds) {
    std::optional<engine::HttpResponse> response = co_await VestaPatchUtility::WebRequestGet(url, timeoutSeconds);
    if (!response) co_return std::nullopt;
    co_return RecordFile::FromXml<PatchData>(response->body, url);
}

bool PatchData::Save(const std::string& path) const {
    return RecordFile::Save(path, *this);
}

bool PatchData::SaveToPersistent() const {
    return Save(VestaPatchUtility::GetPersistentPatchDataPath());
}

} // namespace Orin::VestaPatch
