#pragma once

#include "Runtime/Ads/IAdsPlatform.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/LocalAds/LocalAdsData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace KesUtil::LocalAds {

class RemoveAdsController;

// The full-screen cross-promotion popup: one of the maker's other apps at a time (title, icon,
// screenshot, review and download figures, its own colours), a download button to its store page,
// arrows through the list, an optional remove-ads offer, and a close button usable only after a
// countdown. While it is open the UI toolkit's back key does nothing. As an ad platform it opens
// with the interstitial or the rewarded countdown and reports Finished when the user closes it.
// Its fixed texts come from LocalAdsService's translation table. Main thread only.
class LocalAdsController : public engine::Component, public Ads::IAdsPlatform {
public:
    // The first activation fills the fixed texts and shows the selected app, and does so again on
    // every change of the selection.
    void Awake() override;

    // Opens with a close countdown of `closeDelay` seconds, the remove-ads offer shown when asked
    // for and enabled.
    void Open(int closeDelay, bool removeAdsOffer);
    // Bound in the scene: the close button, the download button, the arrows, the remove-ads button.
    void Close();
    void Down();
    void Next();
    void Prev();
    void PurchaseNoAds();

    void SetPurchaseAction(std::function<void()> action) { purchaseAction = std::move(action); }
    void SetNoAdsPrice(const std::string& price);
    // Writes the variable's text once.
    void SetNoAdsPrice(const KesDB::Variable::IVariable& price);
    void Setup(float interstitialRate, int interstitialShowingTime, float rvRate, int rvShowingTime,
               bool enableNoAdsLayer);
    void EnableNoAdsLayer(bool enable) { enableNoAdsLayer = enable; }
    // Reads the flag once: the offer is enabled while ads have not been removed.
    void EnableNoAdsLayer(const KesDB::Variable::IVariable& removeAdsFlag) {
        enableNoAdsLayer = !removeAdsFlag.AsBool();
    }
    // The next n openings show the list's entries 0, 1, ... in order, each counted as ready.
    void SetForcedViewCount(int count) { forcedViewCount = count; }
    void SetupRemoveAds(const std::string& productId, const std::shared_ptr<KesDB::Variable::IVariable>& removeAdsFlag);

    // ---- The ad platform ----
    void LoadInterstitial(const Ads::AdsPlacement&) override {}
    bool IsReadyInterstitial(const Ads::AdsPlacement& placement) override;
    void ShowInterstitial(const Ads::AdsPlacement& placement, Ads::AdsCallback callback) override;
    void LoadRewardBased(const Ads::AdsPlacement&) override {}
    bool IsReadyRewardBased(const Ads::AdsPlacement& placement) override;
    void ShowRewardBased(const Ads::AdsPlacement& placement, Ads::AdsCallback callback) override;
    bool IsReadyBanner(const Ads::AdsPlacement&) override { return false; }
    Ads::IAdsBanner* CreateBanner(const Ads::AdsPlacement&, const engine::Color&, Ads::BannerCallback) override {
        return nullptr;
    }
    std::string TermsURL() const override;
    void SetUserConsent(bool) override {}
    // Ready at once: the popup needs no start-up, and the mediator completes its own only when
    // every platform has answered.
    void Initialize(std::function<void()> callback) override { callback(); }

    int ForcedViewCount() const { return forcedViewCount; }
    const LocalAdsData* Shown() const;

    // ---- Wired in the scene ----
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> noAdsMessage;
    engine::Ref<engine::Text> noAdsButtonTitle;
    engine::Ref<engine::Text> noAdsPrice;
    engine::Ref<engine::Text> kestorMessage;
    engine::Ref<engine::Text> downloadText;
    engine::Ref<engine::Text> appInfoReviewTitle;
    engine::Ref<engine::Text> appInfoDownloadTitle;
    engine::Ref<engine::Text> appInfoPriceTitle;
    engine::Ref<engine::Text> appInfoReview;
    engine::Ref<engine::Text> appInfoDownload;
    engine::Ref<engine::Text> appInfoPrice;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> screenshot;
    engine::Ref<engine::GameObject> noAdsLayer;
    engine::Ref<engine::Text> closeText;
    engine::Ref<engine::Button> closeButton;
    std::vector<std::shared_ptr<LocalAdsData>> AdsList;
    std::vector<engine::Ref<engine::Graphic>> BackgroundColorTargets;
    std::vector<engine::Ref<engine::Graphic>> ButtonColorTargets;
    engine::Ref<RemoveAdsController> removeAds;

    // The index into AdsList of the app on show.
    std::shared_ptr<KesDB::Variable::IntVariable> SelectedIndex = std::make_shared<KesDB::Variable::IntVariable>(0);

private:
    void display();
    // The entry an opening shows: the forced ones in order, else a shuffled pick among the apps
    // other than this one that are offered in the device language.
    int chooseApp();
    void setBackKeys(bool active);
    void show(int closeDelay, bool removeAdsOffer, Ads::AdsCallback callback);

    std::function<void()> purchaseAction;
    std::function<void()> closeAction;
    engine::Ref<engine::RectTransform> rectTransform;
    bool isInit = false;
    float interstitialRate = 1;
    int interstitialShowingTime = 5;
    bool enableNoAdsLayer = false;
    float rvRate = 1;
    int rvShowingTime = 15;
    int forcedViewCount = -1;
    int forcedViewAdsIndex = 0;
};

} // namespace KesUtil::LocalAds
