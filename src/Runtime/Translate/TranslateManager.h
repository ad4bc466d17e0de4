#pragma once

#include "Runtime/SingletonBase/ActorSoftBase.h"
#include "Runtime/Translate/TranslateInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace KesUtil::Translate {

class Translator;

// A scene's translation: when created it loads the scene's table (name "translate", at
// `resourceFilePath`) in the device's language and fills the listed texts and images. The scene's
// other framework components ask it for texts.
class TranslateManager : public SingletonBase::ActorSoftBase<TranslateManager> {
public:
    static inline const std::string TableName = "translate";

    // The translation of the id; the id itself while the table could not be loaded.
    std::string GetText(const std::string& id) const;
    // The listed sprite whose id the translation of `id` is; none when no entry matches.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& id) const;
    // Fills the text (when set) with the translation.
    void SetText(const std::string& id, engine::Text* text) const;
    // Shows the listed sprite the translation names (none when it names no listed sprite); an
    // empty translation leaves the image as it is.
    void SetImage(const std::string& id, engine::Image* image) const;

    std::vector<TextTranslateInfo> texts;
    std::vector<ImageTraslateInfo> images;
    std::vector<SpriteInfo> sprites;
    std::string resourceFilePath;
    std::string language;

    std::shared_ptr<Translator> transltor;

protected:
    void OnActorStart() override;
};

} // namespace KesUtil::Translate
