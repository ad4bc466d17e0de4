/*
 * Loads the translation table at start and then fills the listed texts and images through the same
 * methods that other components call later. Images take one more step: the translation of their id
 * is itself a sprite id, looked up in the sprite list.
 */
#include "Runtime/Translate/TranslateManager.h"

#include "Runtime/Translate/Translator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace KesUtil::Translate {

void TranslateManager::OnActorStart() {
    ActorSoftBase::OnActorStart();
    language = Translator::SystemLanguageName();
    // The constructor throws when the load reports a failure; transltor then stays unset and
    // neither list is filled.
    transltor = std::make_shared<Translator>(TableName, resourceFilePath, language);
    for (const TextTranslateInfo& info : texts)
        SetText(info.Id, info.Target.get());
    for (const ImageTraslateInfo& info : images)
        SetImage(info.Id, info.Target.get());
}

std::string TranslateManager::GetText(const std::string& id) const {
    return transltor ? transltor->Get(id) : id;
}

// If "logo" translates to "logo_en", the first entry with that SpriteId wins. An untranslated id
// comes back unchanged and is looked up as a sprite id itself.
std::shared_ptr<engine::Sprite> TranslateManager::GetSprite(const std::string& id) const {
    const std::string spriteId = GetText(id);
    for (const SpriteInfo& info : sprites)
        if (info.SpriteId == spriteId) return info.Sprite;
    return nullptr;
}

void TranslateManager::SetText(const std::string& id, engine::Text* text) const {
    if (text != nullptr) text->text = GetText(id);
}

void TranslateManager::SetImage(const std::string& id, engine::Image* image) const {
    if (image == nullptr || GetText(id).empty()) return;
    image->sprite = GetSprite(id);
}

} // namespace KesUtil::Translate
