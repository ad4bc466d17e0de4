#pragma once

#include <string>

namespace engine {

// Draws the current engine's frame as it stands, at the screen's size, with SDL's software
// renderer and writes it as a PNG file. Works without a window or display. False (logged with the
// path) when the picture cannot be made or written.
bool Screenshot(const std::string& path);

} // namespace engine
