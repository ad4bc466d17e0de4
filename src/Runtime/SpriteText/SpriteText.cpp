/*
 * Maps a UTF-8 string onto a growing pool of child image objects, one per code point. SetText
 * reuses the places in order, creates the lacking ones through PlaceAt, and hides the rest. The
 * places in the list are references to child objects, so the list can be rebuilt from the children
 * at will.
 */
#include "Runtime/SpriteText/SpriteText.h"

#include "engine/core/GameObject.h"
#include "engine/formats/Utf8.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"

namespace KesUtil::SpriteText {

void SpriteText::OnValidate() {
    // Must come first: SetText would otherwise fill a list that may not match the children.
    reloadChild();
    SetText(text);
    SetColor(color);
}

void SpriteText::reloadChild() {
    characters.clear();
    engine::Transform* own = transform();
    for (int i = 0; i < own->childCount(); ++i) {
        engine::GameObject* child = own->GetChild(i)->gameObject();
        // Every child becomes a place, in child order, even one that lacks an image or layout
        // element.
        characters.push_back({child->GetComponent<engine::Image>(), child->GetComponent<engine::LayoutElement>()});
    }
}

CharacterObject& SpriteText::PlaceAt(std::size_t index) {
    // Growing the list can move its entries, so a returned reference holds only until the next
    // call that adds a place.
    while (characters.size() <= index) {
        engine::GameObject* place = engine::GameObject::CreateRect("Character", transform());
        characters.push_back({place->AddComponent<engine::Image>(), place->AddComponent<engine::LayoutElement>()});
    }
    return characters[index];
}

std::shared_ptr<engine::Sprite> SpriteText::SpriteOf(std::string_view character) const {
    if (!fontAtlas) return nullptr;
    std::shared_ptr<engine::Sprite> sprite = fontAtlas->GetSprite(character);
    if (!sprite && character == ".") sprite = fontAtlas->GetSprite("comma");
    return sprite;
}

void SpriteText::SetText(std::string_view value) {
    std::size_t shown = 0;
    for (std::size_t at = 0; at < value.size(); ++shown) {
        const std::size_t begin = at;
        char32_t codePoint = 0;
        // Moves `at` past the bytes of one character; for "1é" it goes 0, 1, 3, which gives two
        // places.
        engine::Utf8::Next(value, at, codePoint);
        CharacterObject& place = PlaceAt(shown);
        engine::Image* image = place.Image.get();
        // The place still counts as used, so later characters keep their positions.
        if (!image) continue;
        image->gameObject()->SetActive(true);
        if (engine::LayoutElement* element = place.LayoutElement.get()) element->ignoreLayout = false;
        image->sprite = SpriteOf(value.substr(begin, at - begin));
        image->color = color;
        image->SetNativeSize();
    }
    // An empty string leaves `shown` at 0, so this hides every place.
    for (std::size_t i = shown; i < characters.size(); ++i) {
        if (engine::LayoutElement* element = characters[i].LayoutElement.get()) element->ignoreLayout = true;
        if (engine::Image* image = characters[i].Image.get()) image->gameObject()->SetActive(false);
    }
}

void SpriteText::SetColor(const engine::Color& value) {
    color = value;
    for (const CharacterObject& place : characters)
        if (engine::Image* image = place.Image.get()) image->color = color;
}

} // namespace KesUtil::SpriteText
