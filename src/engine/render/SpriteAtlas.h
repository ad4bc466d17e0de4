#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named set of sprites looked up by name.
class SpriteAtlas {
public:
    std::string name;

    void Add(std::shared_ptr<Sprite> sprite);
    // None when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
    int spriteCount() const { return static_cast<int>(sprites.size()); }

private:
    std::vector<std::shared_ptr<Sprite>> sprites;
};

} // namespace engine
