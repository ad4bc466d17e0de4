/*
 * Turns an index into a screen's element lists into a pointer, and an index outside the list into
 * null. The readers do the range check; the setters and show calls go through the readers and act
 * only on a non-null result, so a caller can address an element without checking first. No state
 * is kept here.
 */
#include "ui/ScreenElements.h"

#include "engine/core/GameObject.h"

namespace {

// The sign is tested before the cast to size_t, where -1 would become a huge position. With 3
// elements, 0 to 2 pass and 3 gives null.
template <class T> T* At(const std::vector<engine::Ref<T>>& elements, int index) {
    return index >= 0 && index < static_cast<int>(elements.size()) ? elements[static_cast<std::size_t>(index)].get()
                                                                   : nullptr;
}

void Show(engine::Component* element, bool shown) {
    if (element) element->gameObject()->SetActive(shown);
}

} // namespace

// The list holds wrapper entries with the text inside, so At cannot serve and the range check is
// repeated.
engine::Text* ScreenElements::Text(const SimpleUI& screen, int index) {
    if (index < 0 || index >= static_cast<int>(screen.textBoxes.size())) return nullptr;
    return screen.textBoxes[static_cast<std::size_t>(index)].textBoxes.get();
}

engine::Image* ScreenElements::Image(const SimpleUI& screen, int index) {
    return At(screen.images, index);
}

engine::Button* ScreenElements::Button(const SimpleUI& screen, int index) {
    return At(screen.btns, index);
}

engine::Toggle* ScreenElements::Toggle(const SimpleUI& screen, int index) {
    return At(screen.toggles, index);
}

engine::GameObject* ScreenElements::Object(const SimpleUI& screen, int index) {
    // The list holds RectTransforms, so the owner is asked for only after the null test.
    engine::RectTransform* rect = At(screen.uiObjs, index);
    return rect ? rect->gameObject() : nullptr;
}

engine::GameObject* ScreenElements::Notice(const SimpleUI& screen, int index) {
    return At(screen.noticeObject, index);
}

std::shared_ptr<engine::Sprite> ScreenElements::Pic(const SimpleUI& screen, int index) {
    return SpriteAt(screen.pics, index);
}

void ScreenElements::SetText(const SimpleUI& screen, int index, std::string text) {
    if (engine::Text* box = Text(screen, index)) box->text = std::move(text);
}

void ScreenElements::SetSprite(const SimpleUI& screen, int index, std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* image = Image(screen, index)) image->sprite = std::move(sprite);
}

void ScreenElements::ShowObject(const SimpleUI& screen, int index, bool shown) {
    if (engine::GameObject* object = Object(screen, index)) object->SetActive(shown);
}

void ScreenElements::ShowNotice(const SimpleUI& screen, int index, bool shown) {
    if (engine::GameObject* badge = Notice(screen, index)) badge->SetActive(shown);
}

void ScreenElements::ShowText(const SimpleUI& screen, int index, bool shown) {
    Show(Text(screen, index), shown);
}

void ScreenElements::ShowImage(const SimpleUI& screen, int index, bool shown) {
    Show(Image(screen, index), shown);
}

// Returns a shared owner, so the sprite stays alive even if the list changes later.
std::shared_ptr<engine::Sprite> ScreenElements::SpriteAt(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                                         int index) {
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(index)] : nullptr;
}

std::string ScreenElements::WordOrEmpty(GlobalData::WORDNAME table, std::string_view key) {
    const GlobalData& words = GlobalData::Instance();
    const auto found = words.languageWords.find(table);
    // Table and key are both tested first, so GetWord is asked only for a key the table contains.
    if (found == words.languageWords.end() || !found->second.Contains(key)) return {};
    return words.GetWord(table, key);
}
