/*
 * Builds a render texture, raising a zero or negative width or height to 1 pixel.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <utility>

namespace engine {

RenderTexture::RenderTexture(int width, int height, std::string name)
    : name(std::move(name)), pixelWidth(std::max(1, width)), pixelHeight(std::max(1, height)) {}

} // namespace engine
