#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Text.h"

#include <string>

// A UI text filled from the scene's translation (the TranslateManager) by id when it is created.
class TranslateText : public engine::Component {
public:
    void Awake() override;

    // Shows the translation of the id, unless it is empty.
    void SetTextByTranslateId(const std::string& id);
    // Shows the translation of `translateId` as a composite format ("{0}", "{1}", ...) of the arguments.
    template <class... Args> void SetTextWithFormat(const Args&... arguments) {
        if (engine::Text* label = resolveTarget()) label->text = engine::Format(translation(translateId), arguments...);
    }

    std::string translateId;
    // When unset, the UI text on the same object.
    engine::Ref<engine::Text> target;

private:
    engine::Text* resolveTarget();
    // The scene's translation of the id; the id itself when the scene has no translation.
    static std::string translation(const std::string& id);
};
