#pragma once

#include "engine/formats/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The single values a device save file holds.
using NrbfValue = std::variant<int32_t, float, std::string, std::vector<int32_t>, std::vector<bool>>;

// Our reader and writer of the MS-NRBF binary serialisation format for messages that hold one
// value: the stream header, then a boxed Int32 or Single (a system class record with the one member
// "m_value"), a string record, or a single-dimension primitive array of Int32 or Boolean, then the
// message end. Bytes after the message end are ignored, as the format's readers do.
class Nrbf {
public:
    static std::vector<uint8_t> Write(const NrbfValue& value);
    // The value of the first message; a failure names what was wrong and the byte offset.
    // Strings that are not valid UTF-8 read with U+FFFD in place of the bad bytes.
    static Result<NrbfValue> Read(std::span<const uint8_t> bytes);
};

} // namespace engine
