#pragma once

#include "Runtime/Ads/IAdsPlatform.h"
#include "Runtime/DB/EnumVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace KesDB::Variable {
class IVariable;
}

namespace KesUtil::Translate {
class Translator;
}

namespace Kestor::Developer {
class DeveloperController;
}

namespace KesUtil::UI {

// The store-rating prompt. It asks whether the player enjoys the game: yes leads to a request to
// rate the app in the store, no to an offer of feedback through the maker's social page. Whether to
// ask is decided by a launch threshold, a counter and a term; the counter ("reviewCount") and
// whether the player went to the store or declined ("isWriteReview", after which it never asks
// again) are properties of the system table. While it is open it holds the back key (the UI flow's
// action and the page controller's), and every close gives it back. It can also stand in for an
// interstitial ad platform of the ad mediation, finished when the prompt closes (the host takes
// it out of the mediation before it is destroyed). Its texts come from the translation table
// "ReviewTranslate" (resource "ReviewTranslateText") in the device's language.
class ReviewPopupBase : public engine::Component, public Ads::IAdsPlatform {
public:
    enum class Mode { Enjoy = 0, Feedback = 1, Review = 2 };
    using Placement = Ads::AdsPlacement;

    static inline const std::string WriteReviewProperty = "isWriteReview";
    static inline const std::string ReviewCountProperty = "reviewCount";
    static inline const std::string TranslateTableName = "ReviewTranslate";
    static inline const std::string TranslateFilePath = "ReviewTranslateText";
    static inline const std::string AnalyticsEvent = "ReviewPopup";

    ReviewPopupBase() = default;
    // A copy takes the scene's settings; it is set up on its own.
    ReviewPopupBase(const ReviewPopupBase& other);

    // Comes before any other operation: builds the translator, hides the prompt, keeps the
    // settings and binds the two properties. A missing app id is logged here and refused by Open.
    void Setup(int firstReviewSession, int showTerm, const std::string& iosAppId, const std::string& androidAppId,
               bool isFastReviewRequest);
    // Whether to ask now: never twice from one prompt, never before the launch threshold or after
    // "isWriteReview"; otherwise when the counter is 0 or below or a whole multiple of the term
    // (taken without its sign; a term of 0 fails every positive count). With `isCouting` the
    // counter then goes up by one and is saved, whatever the answer.
    bool ShouldOpen(bool isCouting);
    // Takes the back key, then shows the enjoy question and starts the mascots' dance; raises
    // "[ReviewPopup] Not Setup appid" without an app id.
    void Open();
    // Gives the back key back, stops the dance, hides the prompt, runs OnClose and reports a
    // prompt shown as an ad finished.
    void Close();
    void OnClickedLeftButton();
    void OnclickedRightButton();

    // ---- As an interstitial ad platform ----
    void LoadInterstitial(const Placement&) override {}
    // False for a placement outside the list given to SetAdsPlacementForShow, else ShouldOpen(true).
    bool IsReadyInterstitial(const Placement& placement) override;
    void ShowInterstitial(const Placement& placement, Ads::AdsCallback callback) override;
    void LoadRewardBased(const Placement&) override {}
    bool IsReadyRewardBased(const Placement&) override { return false; }
    // Not supported: raises an error.
    void ShowRewardBased(const Placement& placement, Ads::AdsCallback callback) override;
    bool IsReadyBanner(const Placement&) override { return false; }
    // Not supported: raises an error.
    Ads::IAdsBanner* CreateBanner(const Placement& placement, const engine::Color& backColor,
                                  Ads::BannerCallback onLoadBannerAction) override;
    std::string TermsURL() const override { return ""; }
    void SetUserConsent(bool) override {}
    void Initialize(std::function<void()> callback) override;
    void SetAdsPlacementForShow(std::vector<Placement> adsPlacements) { adsTypesForShow = std::move(adsPlacements); }

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> leftButtonText;
    engine::Ref<engine::Text> rightButtonText;
    engine::Ref<Kestor::Developer::DeveloperController> developer;
    std::function<void()> OnClose;

    KesDB::Variable::EnumVariable<Mode> mode{Mode::Enjoy};

private:
    void showMode(Mode shown);
    void showTexts(const char* message, const char* left, const char* right);
    // The store review: opens the store, records it and closes.
    void rateNow();
    void report(const std::string& result);
    KesDB::Variable::IVariable& property(const std::shared_ptr<KesDB::Variable::IVariable>& cell) const;
    void setBackKeyActive(bool active);

    std::string appId;
    int firstReviewSession = 1;
    int showTerm = 1;
    bool isFastReviewReqeust = false;
    std::shared_ptr<KesDB::Variable::IVariable> isWroteReview;
    std::shared_ptr<KesDB::Variable::IVariable> reviewCounting;
    bool isOpend = false;
    bool isSetup = false;
    std::shared_ptr<Translate::Translator> translator;
    Ads::AdsCallback onCloseByAds;
    std::optional<std::vector<Placement>> adsTypesForShow;
};

} // namespace KesUtil::UI

template <> struct KesDB::Variable::EnumNames<KesUtil::UI::ReviewPopupBase::Mode> {
    static const EnumInfo& Info() {
        static const EnumInfo info({{"Enjoy", 0}, {"Feedback", 1}, {"Review", 2}});
        return info;
    }
};
