/*
 * Supplies one sprite material, made on first use and shared by its users.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

std::shared_ptr<Material> SpriteRenderer::DefaultMaterial() {
    static const auto material = std::make_shared<Material>("Sprites/Default");
    return material;
}

} // namespace engine
