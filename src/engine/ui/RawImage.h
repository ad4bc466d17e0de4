#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

// A texture (such as a camera's render texture) stretched over its rectangle, tinted by its colour.
// Without a texture it draws nothing.
class RawImage : public Graphic {
public:
    std::shared_ptr<RenderTexture> texture;
};

} // namespace engine
