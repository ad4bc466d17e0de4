#pragma once

#include "engine/input/RawInput.h"

namespace engine {

// Where input comes from: the desktop devices, or a test's script.
class InputSource {
public:
    virtual ~InputSource() = default;
    // The state of the devices for frame `frame`.
    virtual RawInput Read(int frame) = 0;
};

} // namespace engine
