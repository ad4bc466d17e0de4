#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

// One sprite list carried by a component (the battle's reward cards hold arrays of them).
struct SpriteCase {
    std::vector<std::shared_ptr<engine::Sprite>> sprties;
};
