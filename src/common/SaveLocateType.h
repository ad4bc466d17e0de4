#pragma once

#include <cstdint>

// Where packaged data is read from: nowhere, the packaged text resources or the streaming assets.
enum class SaveLocateType : std::int32_t {
    None = 0,
    Resources = 1,
    Streaming = 2,
};
