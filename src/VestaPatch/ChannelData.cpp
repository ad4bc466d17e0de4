/*
 * Maps a Channel element's attributes to the record's fields, through one schema built on first
 * use and shared afterwards.
 */
#include "VestaPatch/ChannelData.h"

namespace Orin::VestaPatch {

const engine::XmlRecordSchema<ChannelData>& ChannelData::Schema() {
    // IsEdit has no entry here, which is what keeps it out of the file. The defaulted comparison
    // in the header still includes it, so two channels that differ only in IsEdit are unequal.
    static const engine::XmlRecordSchema<ChannelData> schema("Channel",
                                                             {
                                                                 engine::XmlAttribute("Name", &ChannelData::Name),
                                                                 engine::XmlAttribute("URL", &ChannelData::URL),
                                                                 engine::XmlAttribute("Build", &ChannelData::Build),
                                                                 engine::XmlAttribute("Version", &ChannelData::Version),
                                                                 engine::XmlAttribute("Foldout", &ChannelData::Foldout),
                                                             });
    return schema;
}

} // namespace Orin::VestaPatch
