#pragma once

#include <functional>
#include <string>

namespace KesUtil::LocalAds {

// The cross-promotion popup's translation table "LocalAdsTranslate" (the packaged text
// "LocalAdsTranslateText", in the device language), as a lookup from a text id to its text. It
// is made on first use and may be replaced by assignment.
class LocalAdsService {
public:
    using TranslatorFunction = std::function<std::string(const std::string& id)>;

    static TranslatorFunction& Translator();
};

} // namespace KesUtil::LocalAds
