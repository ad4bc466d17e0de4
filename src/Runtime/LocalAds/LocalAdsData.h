#pragma once

#include "engine/core/Color.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace KesUtil::LocalAds {

// One promoted app of the cross-promotion popup, as the app ships it.
struct LocalAdsData {
    // The app's Android package id: its identity in events, and what filters out the running app.
    std::string GooglePlayAppId;
    // The app's id in the other platform's store; passed on, not used on this platform.
    std::string AppStoreAppId;
    std::shared_ptr<engine::Sprite> Icon;
    std::shared_ptr<engine::Sprite> Screenshot;
    std::string Title;
    // The languages the app is offered in, as one text of platform language names ("English
    // Korean"); empty means every language.
    std::string ServiceLanguage;
    std::string Review;
    std::string Donwload;
    engine::Color BackgroundColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color ButtonColor{0, 0, 0, 1};
};

} // namespace KesUtil::LocalAds
