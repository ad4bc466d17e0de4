#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace engine {

// Draws a sprite at its object (by the desktop backend; headless it only keeps the state).
class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    std::shared_ptr<Material> material = DefaultMaterial();

    // The sprite material every renderer starts with, to restore after an effect material.
    static std::shared_ptr<Material> DefaultMaterial();
};

} // namespace engine
