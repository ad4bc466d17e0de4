#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

namespace KesUtil::Translate {

// A scene text filled by translation id.
struct TextTranslateInfo {
    std::string Id;
    engine::Ref<engine::Text> Target;
};

// A scene image whose sprite is chosen by the translation of its id.
struct ImageTraslateInfo {
    std::string Id;
    engine::Ref<engine::Image> Target;
};

// A sprite a translation may name.
struct SpriteInfo {
    std::string SpriteId;
    std::shared_ptr<engine::Sprite> Sprite;
};

} // namespace KesUtil::Translate
