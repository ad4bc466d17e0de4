#pragma once

#include "Runtime/SpriteText/CharacterObject.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
class SpriteAtlas;
} // namespace engine

namespace KesUtil::SpriteText {

// A short string (a score, a number, a label) in hand-drawn glyphs: one UI image per character,
// each showing the atlas sprite named by that character, laid out by the layout group on the
// component's object. Places beyond the string are hidden and kept for later strings.
class SpriteText : public engine::Component {
public:
    // Sprites named by the character they show, and "comma", shown for a "." the atlas lacks.
    std::shared_ptr<engine::SpriteAtlas> fontAtlas;
    // The string shown after a settings change.
    std::string text;
    engine::Color color = engine::Color::white;
    std::vector<CharacterObject> characters;

    // Shows the string, one place per character; the string is not stored in `text`.
    void SetText(std::string_view value);
    // Stores the tint and applies it to every place, shown or hidden.
    void SetColor(const engine::Color& value);
    // What the scene editor runs after a change of the settings: rebuilds the places from the
    // children, shows `text` and applies `color`.
    void OnValidate();

private:
    void reloadChild();
    CharacterObject& PlaceAt(std::size_t index);
    std::shared_ptr<engine::Sprite> SpriteOf(std::string_view character) const;
};

} // namespace KesUtil::SpriteText
