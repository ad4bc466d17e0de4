/*
 * Fills a label by asking the scene's manager for a translation, falling back to the id when there
 * is no manager.
 */
#include "Runtime/Translate/TranslateText.h"

#include "Runtime/Translate/TranslateManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void TranslateText::Awake() {
    SetTextByTranslateId(translateId);
}

// The component found is kept in target, so later calls skip the lookup.
engine::Text* TranslateText::resolveTarget() {
    if (!target) target = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    return target.get();
}

// An empty translation leaves the label's present text in place.
void TranslateText::SetTextByTranslateId(const std::string& id) {
    engine::Text* label = resolveTarget();
    const std::string text = translation(id);
    if (label != nullptr && !text.empty()) label->text = text;
}

std::string TranslateText::translation(const std::string& id) {
    const KesUtil::Translate::TranslateManager* manager = KesUtil::Translate::TranslateManager::Instance();
    return manager != nullptr ? manager->GetText(id) : id;
}
