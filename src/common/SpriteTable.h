#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string_view>
#include <vector>

// A data asset holding one ordered sprite list. Shipped as a JSON list of sprite resource paths
// under "SpriteTables/<name>"; each path names a PNG under the packaged resources.
class SpriteTable {
public:
    std::vector<std::shared_ptr<engine::Sprite>> sprties;

    // The table at `path`; null (logged) when the list is missing or broken. A listed picture that is
    // missing or no PNG is logged and kept as a null slot, so the positions stay as listed.
    static std::shared_ptr<SpriteTable> Load(std::string_view path);
};
