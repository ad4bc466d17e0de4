#pragma once

#include <functional>
#include <string>

namespace KesUtil::LocalAds {

// The cross-promotion popup's translation table "LocalAdsTranslate" (the packaged text
// "LocalAdsTranslateText", in the device language), as a lookup from a text id to its text. The
// table is loaded at the first lookup; the lookup may be replaced by assignment.
class LocalAdsService {
public:
    using TranslatorFunction = std::function<std::string(const std::string& id)>;

    static TranslatorFunction& Translator();
};

} // namespace KesUtil::LocalAds
