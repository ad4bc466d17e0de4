#pragma once

#include "VestaPatch/ChannelData.h"
#include "engine/formats/XmlRecordSchema.h"

#include <string_view>
#include <vector>

namespace Orin::VestaPatch {

// The deploy file: the channels on the server. XML: <DeployData><Channels><Channel .../>
// </Channels></DeployData>.
struct DeployData {
    std::vector<ChannelData> Channels;

    friend bool operator==(const DeployData&, const DeployData&) = default;

    // The first channel of that name (ordinal comparison); none when there is none.
    const ChannelData* FindChannel(std::string_view name) const;

    static const engine::XmlRecordSchema<DeployData>& Schema();
};

} // namespace Orin::VestaPatch
