#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Draws the current engine's frame as it stands, at the screen's size, with SDL's software
// renderer and writes it as a PNG file. Works without a window or display. The sprite pictures
// come from the picture store the screenshots share, so a file is decoded once for all of them.
// The PNG is written for speed (PngWriter; its pixels are the same at any compression). False
// (logged with the path) when the picture cannot be made or written; no half-written file is left.
bool Screenshot(const std::string& path);

// The pixels (ARGB8888) of the last screenshot, when it was written to `path` and the file is still
// as it was written; none otherwise. They stay until the next screenshot.
const SDL_Surface* LastScreenshot(const std::string& path);

} // namespace engine
