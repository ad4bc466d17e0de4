/*
 * Brings a patch data record in from a file, an engine address or a download, and writes it back
 * out as XML. Each way in ends in RecordFile, so one schema decides what counts as a readable
 * record.
 */
#include "VestaPatch/PatchData.h"

#include "VestaPatch/RecordFile.h"
#include "VestaPatch/VestaPatchData.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "engine/net/HttpClient.h"

namespace Orin::VestaPatch {

const engine::XmlRecordSchema<PatchData>& PatchData::Schema() {
    // Built on the first call and shared from then on, so the returned reference stays valid.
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
    // The packaged copy, a local file: the default settings' limits.
    const engine::HttpResponse read =
        engine::HttpClient::Fetch(VestaPatchUtility::TimedGet(path, DownloadLimits::ForRecords(VestaPatchData{})));
    // A failed request ends here, before its body could be taken for a record.
    if (VestaPatchUtility::RequestError(read)) return std::nullopt;
    return RecordFile::FromXml<PatchData>(read.body, path);
}

// The address is taken by value because the coroutine still needs it after the wait, when a
// caller's string may be gone.
engine::Task<std::optional<PatchData>> PatchData::DownloadFromUrl(std::string url, DownloadLimits limits) {
    std::optional<engine::HttpResponse> response = co_await VestaPatchUtility::WebRequestGet(url, limits);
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
