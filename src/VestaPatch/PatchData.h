#pragma once

#include "VestaPatch/BundleData.h"
#include "VestaPatch/DownloadLimits.h"
#include "engine/formats/XmlRecordSchema.h"
#include "engine/tasks/Task.h"

#include <optional>
#include <string>
#include <vector>

namespace Orin::VestaPatch {

// The bundles of one build and version. XML: <PatchData Build="" Hash=""><Bundles><Bundle .../>
// </Bundles></PatchData>; a Build of none is left out.
class PatchData {
public:
    // None: the collection adopts the channel's current build.
    std::optional<std::string> Build;
    // Identifies this set of bundles.
    std::optional<std::string> Hash;
    std::vector<BundleData> Bundles;

    friend bool operator==(const PatchData&, const PatchData&) = default;

    // The record at a file path (`isstream` false) or at an address of the engine's web loader, such
    // as a file inside the app archive (`isstream` true, read blocking). None on any failure.
    static std::optional<PatchData> LoadAtPath(const std::string& path, bool isstream);
    // The record at an address, fetched on the main thread. None when the fetch failed (logged) or
    // the body is not a patch data.
    static engine::Task<std::optional<PatchData>> DownloadFromUrl(std::string url, DownloadLimits limits);

    // Writes the file, whose folder must exist; false when it could not be written (logged).
    bool Save(const std::string& path) const;
    bool SaveToPersistent() const;

    static const engine::XmlRecordSchema<PatchData>& Schema();
};

} // namespace Orin::VestaPatch
