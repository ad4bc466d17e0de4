#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Image;
class LayoutElement;
} // namespace engine

namespace KesUtil::SpriteText {

// One character place of a sprite text: the image that shows the glyph and the layout element on
// the same object, which takes the place out of the layout while it is not used.
struct CharacterObject {
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::LayoutElement> LayoutElement;
};

} // namespace KesUtil::SpriteText
