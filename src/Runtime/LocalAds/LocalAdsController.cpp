/*
 * Runs a popup that promotes other apps and serves as an ad source for interstitial and rewarded
 * placements. A show request stores the caller's callback, then Open picks an app, writes its
 * position to SelectedIndex and starts a countdown that holds the close button back. The
 * subscription made in Awake redraws the popup from that index, so paging with Next and Prev only
 * has to change the index. Close hides the popup and hands the result to the stored callback. The
 * back keys are switched off in Open and given back in Close, so the two belong in pairs.
 */
#include "Runtime/LocalAds/LocalAdsController.h"

#include "Runtime/Analytics/Analytics.h"
#include "Runtime/DebugForEditor/DebugForEditor.h"
#include "Runtime/Extensions/KesUtilExtensions.h"
#include "Runtime/LocalAds/LocalAdsService.h"
#include "Runtime/LocalAds/RemoveAdsController.h"
#include "Runtime/PageService/PageController.h"
#include "Runtime/PageService/PageManager.h"
#include "Runtime/PublishingUtil/PublishingSettings.h"
#include "Runtime/PublishingUtil/PublishingUtil.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/UIFlow/UIFlow.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/io/Application.h"
#include "engine/io/SystemLanguage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace KesUtil::LocalAds {

namespace {

// A text the layout leaves unset is skipped, so callers need no check of their own.
void SetText(const engine::Ref<engine::Text>& target, const std::string& text) {
    if (engine::Text* present = target.get()) present->text = text;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can give for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

void LocalAdsController::Awake() {
    // A second run would subscribe again and redraw the popup twice for each change of index.
    if (isInit) return;
    isInit = true;
    struct Fixed {
        engine::Ref<engine::Text> LocalAdsController::*target;
        const char* id;
    };
    // Pairs each text member with its translation id through a member pointer, so a further fixed
    // text needs only one more row.
    static constexpr Fixed fixedTexts[] = {
        {&LocalAdsController::noAdsMessage, "noads_pr"},        {&LocalAdsController::noAdsButtonTitle, "noads_title"},
        {&LocalAdsController::kestorMessage, "kestor_message"}, {&LocalAdsController::appInfoPrice, "free"},
        {&LocalAdsController::downloadText, "download_title"},  {&LocalAdsController::appInfoDownloadTitle, "download"},
        {&LocalAdsController::appInfoPriceTitle, "price"},      {&LocalAdsController::appInfoReviewTitle, "review"},
    };
    const LocalAdsService::TranslatorFunction& translate = LocalAdsService::Translator();
    for (const Fixed& fixed : fixedTexts)
        SetText(this->*fixed.target, translate(fixed.id));
    // The subscription holds a reference it checks on each call instead of a raw this, so a change
    // of index after the popup is gone does nothing.
    const engine::Ref<LocalAdsController> self(this);
    SelectedIndex->Subscribe(
        [self](KesDB::Variable::IVariableReadOnly&) {
            if (LocalAdsController* popup = self.get()) popup->display();
        },
        true);
}

// Gives null for an index outside the list and for an empty slot, so callers must check. The entry
// still belongs to AdsList.
const LocalAdsData* LocalAdsController::Shown() const {
    const int index = SelectedIndex->AsInt();
    if (index < 0 || index >= static_cast<int>(AdsList.size()) || !AdsList[index]) return nullptr;
    return AdsList[index].get();
}

// Without an app to show, the previous colours, texts and images stay in place.
void LocalAdsController::display() {
    const LocalAdsData* app = Shown();
    if (!app) {
        engine::Debug::LogError("[LocalAds] no promoted app at index " + std::to_string(SelectedIndex->AsInt()) +
                                " of " + std::to_string(AdsList.size()));
        return;
    }
    for (const auto& target : BackgroundColorTargets)
        if (engine::Graphic* graphic = target.get()) graphic->color = app->BackgroundColor;
    for (const auto& target : ButtonColorTargets)
        if (engine::Graphic* graphic = target.get()) graphic->color = app->ButtonColor;
    SetText(title, app->Title);
    SetText(appInfoReview, app->Review);
    SetText(appInfoDownload, app->Donwload);
    if (engine::Image* image = icon.get()) image->sprite = app->Icon;
    if (engine::Image* image = screenshot.get()) image->sprite = app->Screenshot;
}

// Forced views come first and walk the list in order: with a count of 2 and a start index of 0,
// two calls return 0 and 1, and later calls pick at random among the suitable apps.
int LocalAdsController::chooseApp() {
    if (forcedViewCount > 0) {
        const int index = forcedViewAdsIndex;
        --forcedViewCount;
        ++forcedViewAdsIndex;
        engine::Debug::Log("selectAds first " + std::to_string(forcedViewAdsIndex) + "/" +
                           std::to_string(forcedViewCount));
        return index;
    }
    const std::string running = engine::Application::identifier();
    const std::string language = Lower(std::string(engine::SystemLanguageName(engine::Application::systemLanguage())));
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(AdsList.size()); ++i) {
        if (!AdsList[i]) continue;
        const LocalAdsData& app = *AdsList[i];
        // The running app is never promoted inside itself by the random pick.
        if (app.GooglePlayAppId == running) continue;
        // An empty language list means the app is offered everywhere. Otherwise a case-insensitive
        // substring test decides: "Korean,English" matches a system language of "English".
        if (app.ServiceLanguage.empty() || Lower(app.ServiceLanguage).find(language) != std::string::npos)
            candidates.push_back(i);
    }
    if (candidates.empty()) {
        engine::Debug::LogWarning("[LocalAds] no promoted app is offered in " + language +
                                  "; the popup shows the app it showed last");
        return SelectedIndex->AsInt();
    }
    // Taking the front of the shuffled list is the random pick.
    KesUtilExtensions::Shuffle(candidates);
    return candidates.front();
}

void LocalAdsController::setBackKeys(bool active) {
    if (UIFlow::UIFlow::IsCreated()) {
        UIFlow::UIFlow* flow = UIFlow::UIFlow::Instance();
        if (active) {
            DebugForEditor::Log("restore uiflow backkey");
            flow->RestoreBackKeyAction();
        } else {
            DebugForEditor::Log("disable uiflow backkey");
            // The backup must precede the null write, or the action to restore later would already
            // be lost.
            flow->BackupBackKeyAction();
            flow->SetBackKeyAction(nullptr);
        }
    }
    if (PageService::PageManager::IsCreated()) {
        if (PageService::PageController* controller = PageService::PageManager::Instance()->CurrentController()) {
            DebugForEditor::Log(active ? "restore pagemanager backkey" : "disable pagemanager backkey");
            controller->activeBackKey = active;
        }
    }
}

void LocalAdsController::Open(int closeDelay, bool removeAdsOffer) {
    // Checked before the back keys are touched, since a popup that never opens gets no Close to
    // restore them.
    if (AdsList.empty()) {
        engine::Debug::LogError("[LocalAds] the popup has no promoted app to show");
        return;
    }
    setBackKeys(false);
    // Writing the index is also what redraws the popup, through the subscription from Awake.
    SelectedIndex->SetAsInt(chooseApp());
    const LocalAdsData* app = Shown();
    Analytics::Analytics::Event(
        "LocalAds_Open",
        Analytics::EventData{{"CloseDelay", closeDelay}, {"AppId", app ? app->GooglePlayAppId : std::string()}}, 1);

    if (engine::Button* button = closeButton.get()) button->SetInteractable(false);
    SetText(closeText, std::to_string(closeDelay));
    // The countdown belongs to no object: closing early does not stop it.
    const engine::Ref<LocalAdsController> self(this);
    Tween::KesTween::Interval(1, closeDelay)
        .SubscribeRepeat([self, closeDelay](Tween::Tween&, int repeat) {
            // Shows the seconds left: with a delay of 5, repeat 2 writes "3".
            if (LocalAdsController* popup = self.get()) SetText(popup->closeText, std::to_string(closeDelay - repeat));
        })
        .SubscribeComplete([self] {
            LocalAdsController* popup = self.get();
            if (!popup) return;
            SetText(popup->closeText, "X");
            if (engine::Button* button = popup->closeButton.get()) button->SetInteractable(true);
        });
    gameObject()->SetActive(true);

    // The offer needs both the caller's wish and the setting from Setup. A RemoveAdsController,
    // when present, takes precedence over the plain layer.
    const bool offer = removeAdsOffer && enableNoAdsLayer;
    if (RemoveAdsController* remove = removeAds.get()) {
        remove->SetActive(offer);
    } else if (engine::GameObject* layer = noAdsLayer.get()) {
        layer->SetActive(offer);
    }
    if (!rectTransform) rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
    // Rebuilt last, so the layout takes in the new texts and whether the offer is visible.
    if (engine::RectTransform* rect = rectTransform.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void LocalAdsController::Close() {
    setBackKeys(true);
    gameObject()->SetActive(false);
    SetText(closeText, "X");
    // The action is emptied before it runs, so a second Close does not report again, and a
    // callback that shows the next ad can store its own action without losing it. The popup is
    // already hidden by then, so that new one stays open.
    if (closeAction) std::exchange(closeAction, nullptr)();
}

void LocalAdsController::Down() {
    const LocalAdsData* app = Shown();
    if (!app) return;
    Analytics::Analytics::Event("LocalAds_Down", Analytics::EventData{{"AppId", app->GooglePlayAppId}}, 1);
    PublishingUtil::PublishingUtil::OpenStore(app->GooglePlayAppId, app->AppStoreAppId, "LocalAds");
}

// Wraps around at the end: with three apps, index 2 is followed by 0. Prev mirrors this, going
// from 0 to 2.
void LocalAdsController::Next() {
    if (AdsList.empty()) return;
    const int next = SelectedIndex->AsInt() + 1;
    SelectedIndex->SetAsInt(next >= static_cast<int>(AdsList.size()) ? 0 : next);
}

void LocalAdsController::Prev() {
    if (AdsList.empty()) return;
    const int previous = SelectedIndex->AsInt() - 1;
    SelectedIndex->SetAsInt(previous < 0 ? static_cast<int>(AdsList.size()) - 1 : previous);
}

// A purchase action set by the game replaces the built-in purchase, and only that path sends the
// analytics event.
void LocalAdsController::PurchaseNoAds() {
    if (purchaseAction) {
        const LocalAdsData* app = Shown();
        Analytics::Analytics::Event("LocalAds_purchase_action",
                                    Analytics::EventData{{"AppId", app ? app->GooglePlayAppId : std::string()}}, 1);
        purchaseAction();
    } else if (RemoveAdsController* remove = removeAds.get()) {
        remove->BuyProduct();
    }
}

void LocalAdsController::SetNoAdsPrice(const std::string& price) {
    SetText(noAdsPrice, price);
}

void LocalAdsController::SetNoAdsPrice(const KesDB::Variable::IVariable& price) {
    SetText(noAdsPrice, price.AsString());
}

void LocalAdsController::Setup(float interstitial, int interstitialTime, float rewarded, int rewardedTime,
                               bool noAdsLayerEnabled) {
    interstitialRate = interstitial;
    interstitialShowingTime = interstitialTime;
    rvRate = rewarded;
    rvShowingTime = rewardedTime;
    enableNoAdsLayer = noAdsLayerEnabled;
}

void LocalAdsController::SetupRemoveAds(const std::string& productId,
                                        const std::shared_ptr<KesDB::Variable::IVariable>& removeAdsFlag) {
    RemoveAdsController* remove = removeAds.get();
    if (!remove) {
        engine::Debug::LogError("[LocalAds] the popup has no remove-ads place to set up");
        return;
    }
    remove->Setup(productId, removeAdsFlag);
}

// Pending forced views make an interstitial ready whatever the rate. Otherwise each call draws
// anew, so repeated calls may differ: at a rate of 0.3, a draw of 0.25 is ready and 0.5 is not.
bool LocalAdsController::IsReadyInterstitial(const Ads::AdsPlacement&) {
    return forcedViewCount > 0 || engine::Random::value() <= interstitialRate;
}

bool LocalAdsController::IsReadyRewardBased(const Ads::AdsPlacement&) {
    return engine::Random::value() <= rvRate;
}

// An empty list answers Failed at once. Otherwise the callback waits in closeAction and gets
// Finished when Close runs; Close does not look at the countdown, which acts only through the
// disabled button.
void LocalAdsController::show(int closeDelay, bool removeAdsOffer, Ads::AdsCallback callback) {
    if (AdsList.empty()) {
        engine::Debug::LogError("[LocalAds] the popup has no promoted app to show");
        callback(Ads::AdsResult::Failed);
        return;
    }
    closeAction = [callback = std::move(callback)] { callback(Ads::AdsResult::Finished); };
    Open(closeDelay, removeAdsOffer);
}

void LocalAdsController::ShowInterstitial(const Ads::AdsPlacement&, Ads::AdsCallback callback) {
    show(interstitialShowingTime, enableNoAdsLayer, std::move(callback));
}

// Rewarded popups never carry the remove-ads offer, whatever Setup enabled.
void LocalAdsController::ShowRewardBased(const Ads::AdsPlacement&, Ads::AdsCallback callback) {
    show(rvShowingTime, false, std::move(callback));
}

std::string LocalAdsController::TermsURL() const {
    return PublishingUtil::PublishingSettings::Current().privacyPageUrl;
}

} // namespace KesUtil::LocalAds
