#pragma once

#include "engine/formats/XmlRecordSchema.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Orin::VestaPatch {

// One deploy channel. XML: <Channel Name="" URL="" Build="" Version="" Foldout="" />.
struct ChannelData {
    // Where a channel made in code points until it is given its own address: the patch folder of a
    // game server on this machine.
    static constexpr const char* DefaultUrl = "http://127.0.0.1:8080/patch";

    std::optional<std::string> Name;
    // The base address of the channel's files: "{URL}/{Build}/{Version}/PatchData".
    std::optional<std::string> URL = DefaultUrl;
    std::optional<std::string> Build;
    // 0: no patch released.
    std::int32_t Version = 0;
    // A display flag of the package's editor tools, kept in the file and ignored by the game.
    bool Foldout = true;
    // An editor flag that never reaches the file.
    bool IsEdit = false;

    friend bool operator==(const ChannelData&, const ChannelData&) = default;

    static const engine::XmlRecordSchema<ChannelData>& Schema();
};

} // namespace Orin::VestaPatch
