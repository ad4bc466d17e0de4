/*
 * Maps the deploy file to its list of channels, each read by the channel's own schema, and finds a
 * channel by name.
 */
#include "VestaPatch/DeployData.h"

#include <algorithm>

namespace Orin::VestaPatch {

const ChannelData* DeployData::FindChannel(std::string_view name) const {
    auto found = std::find_if(Channels.begin(), Channels.end(),
                              [&](const ChannelData& channel) { return channel.Name && *channel.Name == name; });
    return found == Channels.end() ? nullptr : &*found;
}

const engine::XmlRecordSchema<DeployData>& DeployData::Schema() {
    static const engine::XmlRecordSchema<DeployData> schema(
        "DeployData", {engine::XmlList("Channels", &DeployData::Channels, ChannelData::Schema())});
    return schema;
}

} // namespace Orin::VestaPatch
