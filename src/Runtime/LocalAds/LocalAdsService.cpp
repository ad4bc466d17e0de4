#include "Runtime/LocalAds/LocalAdsService.h"

#include "Runtime/Translate/Translator.h"
#include "engine/core/Debug.h"

#include <exception>
#include <memory>

namespace KesUtil::LocalAds {

namespace {

// The table "LocalAdsTranslate" from the resource "LocalAdsTranslateText" in the device language.
// It is loaded at the first lookup, since a table needs the data store to have started. When it
// cannot be loaded, the error is logged, the id stands for its text, and the next lookup tries again:
// the popup still opens, and opens translated once the store is up.
LocalAdsService::TranslatorFunction TranslationTable() {
    return [table = std::shared_ptr<Translate::Translator>()](const std::string& id) mutable -> std::string {
        if (!table) {
            try {
                table = std::make_shared<Translate::Translator>("LocalAdsTranslate", "LocalAdsTranslateText", "");
            } catch (const std::exception& error) {
                engine::Debug::LogError(std::string("[LocalAds] LocalAdsTranslateText not loaded: ") + error.what());
                return id;
            }
        }
        return table->Get(id);
    };
}

} // namespace

LocalAdsService::TranslatorFunction& LocalAdsService::Translator() {
    static TranslatorFunction translator = TranslationTable();
    return translator;
}

} // namespace KesUtil::LocalAds
