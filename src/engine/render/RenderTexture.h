#pragma once

#include <string>

namespace engine {

// A picture that a camera draws into instead of the screen (its `targetTexture`), shown by a
// RawImage. Its size in pixels is fixed when it is made; the drawing backend keeps the pixels and
// clears them each frame the camera draws. Render textures are shared (std::shared_ptr) by the
// camera and the images that show them.
class RenderTexture {
public:
    RenderTexture(int width, int height, std::string name = {});

    std::string name;

    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }

private:
    int pixelWidth;
    int pixelHeight;
};

} // namespace engine
