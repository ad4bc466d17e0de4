#include "Runtime/LocalAds/LocalAdsService.h"

namespace KesUtil::LocalAds {

namespace {

// The table "LocalAdsTranslate" from the resource "LocalAdsTranslateText" in the device
// language. Until the framework's translation tables take this over, an id reads as itself, as
// a table does for an id it does not hold.
LocalAdsService::TranslatorFunction TranslationTable() {
    return [](const std::string& id) { return id; };
}

} // namespace

LocalAdsService::TranslatorFunction& LocalAdsService::Translator() {
    static TranslatorFunction translator = TranslationTable();
    return translator;
}

} // namespace KesUtil::LocalAds
