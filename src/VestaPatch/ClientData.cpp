/*
 * Keeps the list of bundles in persistent storage and decides from it which copy of a bundle is
 * used. GetOrCreate supplies the record, UpdateBundle and DeleteBundle change it in memory, and a
 * save is needed for the change to outlast the run. The resolved paths are a cache of the instance
 * alone and are not part of the schema.
 */
#include "VestaPatch/ClientData.h"

#include "VestaPatch/RecordFile.h"
#include "VestaPatch/VestaPatchUtility.h"

#include <algorithm>

namespace Orin::VestaPatch {

const engine::XmlRecordSchema<ClientData>& ClientData::Schema() {
    static const engine::XmlRecordSchema<ClientData> schema(
        "ClientData", {
                          engine::XmlAttribute("IsObsolete", &ClientData::IsObsolete),
                          engine::XmlList("Bundles", &ClientData::Bundles),
                      });
    return schema;
}

std::shared_ptr<ClientData> ClientData::GetOrCreate(bool allowObsolete) {
    std::shared_ptr<ClientData> stored = LoadAtPath(VestaPatchUtility::GetPersistentClientDataPath());
    // An obsolete record is passed over in favour of an empty one, so every bundle then resolves
    // to its packaged copy. The file on disk stays as it is until something is saved.
    if (stored && (allowObsolete || !stored->IsObsolete)) return stored;
    return std::make_shared<ClientData>();
}

std::shared_ptr<ClientData> ClientData::LoadAtPath(const std::string& path) {
    std::optional<ClientData> read = RecordFile::Load<ClientData>(path);
    return read ? std::make_shared<ClientData>(std::move(*read)) : nullptr;
}

std::string ClientData::GetAssetBundlePath(const std::string& bundleName) {
    // The cache is asked before the list, so a bundle resolved to its packaged path and then added
    // by UpdateBundle keeps the packaged path here; an instance loaded after a save resolves it
    // anew.
    if (auto known = paths.find(bundleName); known != paths.end()) return known->second;
    const bool persistent = std::find(Bundles.begin(), Bundles.end(), bundleName) != Bundles.end();
    std::string path = persistent ? VestaPatchUtility::GetPersistentBundlePath(bundleName)
                                  : VestaPatchUtility::GetStreamingAssetsBundlePath(bundleName);
    paths.emplace(bundleName, path);
    return path;
}

void ClientData::UpdateBundle(const std::string& name) {
    if (std::find(Bundles.begin(), Bundles.end(), name) == Bundles.end()) Bundles.push_back(name);
}

// One erase is enough for names added through UpdateBundle, which keeps them unique. An unknown
// name changes nothing.
void ClientData::DeleteBundle(const std::string& name) {
    if (auto found = std::find(Bundles.begin(), Bundles.end(), name); found != Bundles.end()) Bundles.erase(found);
}

bool ClientData::Save(const std::string& path) const {
    return RecordFile::SaveCreatingFolder(path, *this);
}

bool ClientData::SaveToPersistent() const {
    return Save(VestaPatchUtility::GetPersistentClientDataPath());
}

} // namespace Orin::VestaPatch
