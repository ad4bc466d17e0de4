#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

// A set of pickup pictures; entry 0 of the pickup pool's sets holds one coin picture per
// denomination.
struct ItemImageData {
    std::vector<std::shared_ptr<engine::Sprite>> itemData;
};
