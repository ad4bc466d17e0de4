/*
 * Maps the attributes of a Bundle element to the record's fields and finds a record by name with a
 * linear scan from the front.
 */
#include "VestaPatch/BundleData.h"

#include <algorithm>

namespace Orin::VestaPatch {

const engine::XmlRecordSchema<BundleData>& BundleData::Schema() {
    static const engine::XmlRecordSchema<BundleData> schema("Bundle",
                                                            {
                                                                engine::XmlAttribute("Name", &BundleData::Name),
                                                                engine::XmlAttribute("Hash", &BundleData::Hash),
                                                                engine::XmlAttribute("Size", &BundleData::Size),
                                                                engine::XmlAttribute("Version", &BundleData::Version),
                                                            });
    return schema;
}

// The names are compared as optionals, so a search for an absent name finds the first record that
// has none. The result points into the caller's vector and dangles once that vector reallocates or
// is destroyed.
const BundleData* FindBundle(const std::vector<BundleData>& bundles, const std::optional<std::string>& name) {
    auto found = std::find_if(bundles.begin(), bundles.end(), [&](const BundleData& b) { return b.Name == name; });
    return found == bundles.end() ? nullptr : &*found;
}

} // namespace Orin::VestaPatch
