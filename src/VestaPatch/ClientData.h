#pragma once

#include "engine/formats/XmlRecordSchema.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orin::VestaPatch {

// What persistent storage holds. XML: <ClientData IsObsolete=""><Bundles><string>name</string>
// </Bundles></ClientData>.
//
// An instance remembers every bundle path it has resolved for its whole life: a later
// UpdateBundle or DeleteBundle does not change a path already resolved.
class ClientData {
public:
    // The persistent bundles are outdated by the app's packaged copy and must not be used.
    bool IsObsolete = false;
    // Names of the bundles stored in persistent storage.
    std::vector<std::string> Bundles;

    // The persistent client data when it was read and may be used (`allowObsolete`, or not marked
    // obsolete); otherwise a new empty record, not saved.
    static std::shared_ptr<ClientData> GetOrCreate(bool allowObsolete);
    // None on any failure: a missing file, an unreadable one, another root.
    static std::shared_ptr<ClientData> LoadAtPath(const std::string& path);

    // The persistent copy when Bundles lists the name, else the packaged one; remembered.
    std::string GetAssetBundlePath(const std::string& bundleName);
    // Adds the name unless it is listed already.
    void UpdateBundle(const std::string& name);
    // Removes the first occurrence of the name.
    void DeleteBundle(const std::string& name);

    // Writes the file, creating its folder; false when it could not be written (logged).
    bool Save(const std::string& path) const;
    bool SaveToPersistent() const;

    static const engine::XmlRecordSchema<ClientData>& Schema();

private:
    std::map<std::string, std::string> paths;
};

} // namespace Orin::VestaPatch
