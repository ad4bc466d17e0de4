/*
 * Keeps sprites in the order added and searches them from the front, so the first of several equal
 * names wins.
 */
#include "engine/render/SpriteAtlas.h"

namespace engine {

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    // Nulls are dropped because GetSprite dereferences each entry.
    if (sprite) sprites.push_back(std::move(sprite));
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    for (const auto& s : sprites)
        if (s->name == spriteName) return s;
    return nullptr;
}

} // namespace engine
