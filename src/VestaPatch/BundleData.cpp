#include "VestaPatch/BundleData.h"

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

} // namespace Orin::VestaPatch
