/*
 * Registers two house-ad templates in memory, so tests can open real house ads without asset
 * files. Each template is a function that builds its object tree under the parent it is given,
 * connects the controller with its buttons and returns the root. A house-ad setting refers to a
 * template by its path, so registration has to come before the first show or banner request.
 */
#pragma once

#include "Runtime/Ads/LocalBannerController.h"
#include "Runtime/Ads/LocalInterstitialController.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string>

namespace KesUtil::Ads::test {

// The house-ad templates an app would ship: "HouseAds/Interstitial" (a full-screen picture with the
// counter "TimeCount" and the "CloseButton" bound to Close) and "HouseAds/Banner" (a strip whose
// "BannerButton" goes to the promoted app's store page).
inline void RegisterHouseAdTemplates() {
    engine::Resources::Add<engine::Template>(
        "HouseAds/Interstitial", std::make_shared<engine::Template>([](engine::Transform* parent) {
            // Instances are found under this name with "(Clone)" appended.
            engine::GameObject* root = test_canvas::FullScreen("HouseInterstitial", parent);
            root->AddComponent<engine::Image>()->color = {0.3f, 0.2f, 0.5f, 1};
            auto* ad = root->AddComponent<LocalInterstitialController>();
            // The counter and the close button share one place and size, as the button takes over
            // when the countdown ends.
            ad->timeCountText = test_canvas::Label("TimeCount", root->transform(), {400, 850}, {200, 120}, 80);
            engine::GameObject* close = test_canvas::Rect("CloseButton", root->transform(), {400, 850}, {200, 120});
            auto* button = close->AddComponent<engine::Button>();
            button->targetGraphic = close->AddComponent<engine::Image>();
            // The controller needs the button to keep it hidden during the countdown.
            ad->closeButton = button;
            // The listener holds a checked reference, so a click after the controller is gone does
            // nothing.
            button->onClick.AddListener([ad = engine::Ref<LocalInterstitialController>(ad)] {
                if (ad) ad->Close();
            });
            return root;
        }));
    engine::Resources::Add<engine::Template>(
        "HouseAds/Banner", std::make_shared<engine::Template>([](engine::Transform* parent) {
            engine::GameObject* root = test_canvas::Rect("HouseBanner", parent, {0, -860}, {1080, 160});
            auto* banner = root->AddComponent<LocalBannerController>();
            auto* button = test_canvas::Rect("BannerButton", root->transform(), {0, 0}, {1080, 160})
                               ->AddComponent<engine::Button>();
            button->targetGraphic = button->gameObject()->AddComponent<engine::Image>();
            button->onClick.AddListener([banner = engine::Ref<LocalBannerController>(banner)] {
                // The last two arguments return in the click event and the store link that the
                // banner test expects, so they have to change together.
                if (banner) banner->MoveToStore("id1234", "com.kestor.other", "house_banner");
            });
            return root;
        }));
}

} // namespace KesUtil::Ads::test
