#pragma once

#include "Runtime/LocalAds/LocalAdsService.h"
#include "Runtime/UIFlow/FlowScreen.h"

#include <string>

namespace KesUtil::LocalAds {
class LocalAdsController;
}

namespace engine {
class Transform;
}

// The cross-promotion popup as an app lays it out on a 1080 x 1920 canvas, built from its template
// and hidden: the full-screen "LocalAdsPopup(Clone)" (its colour follows the app on show) with "KestorMessage", the
// "CloseButton" and its "CloseText", the "Screenshot" between the "PrevButton" and the "NextButton", the "Icon" and
// "Title", the three figures ("ReviewTitle" / "Review", "DownloadTitle" / "Download", "PriceTitle"
// / "Price"), the "DownloadButton" with its "DownloadText", and the "NoAdsLayer" with its message
// and the "NoAdsButton". It promotes three apps: "com.kestor.this" (the running app's id, first),
// "com.kestor.duo" (English and Korean) and "com.kestor.all" (every language).
KesUtil::LocalAds::LocalAdsController* BuildLocalAdsPopup(engine::Transform* canvas);

// The popup's translation table as the app ships it (the resource "LocalAdsTranslateText"), read
// by the framework's translator in the language given by its platform name. Needs the data store.
KesUtil::LocalAds::LocalAdsService::TranslatorFunction ShippedTranslation(const std::string& language);

// A test of the popup over a started data store. The popup's lookup in force before the test is
// put back after it.
class LocalAdsPopupTest : public FlowTest {
protected:
    LocalAdsPopupTest();
    ~LocalAdsPopupTest() override;

    // The lookup that was in force when the test began: the framework's own, unless a test left
    // another.
    const KesUtil::LocalAds::LocalAdsService::TranslatorFunction original;
};
