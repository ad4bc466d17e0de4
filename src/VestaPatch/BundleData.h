#pragma once

#include "engine/formats/XmlRecordSchema.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orin::VestaPatch {

// One asset bundle of a patch data. XML: <Bundle Name="" Hash="" Size="" Version="" />.
struct BundleData {
    // The bundle's file name, unique within one patch data (VestaPatchUtility::IsValidBundleName
    // says which names a device stores).
    std::optional<std::string> Name;
    // Lower-case hex SHA-256 of the bundle file.
    std::optional<std::string> Hash;
    std::int64_t Size = 0;
    // The version folder on the server that holds this bundle.
    std::int32_t Version = 0;

    friend bool operator==(const BundleData&, const BundleData&) = default;

    static const engine::XmlRecordSchema<BundleData>& Schema();
};

// The first bundle of that name in the list; none when there is none.
const BundleData* FindBundle(const std::vector<BundleData>& bundles, const std::optional<std::string>& name);

} // namespace Orin::VestaPatch
