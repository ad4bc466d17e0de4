/*
 * Serves the app's own ads from registered templates. A readiness check picks an entry and parks
 * it in the placement's slot; a full-screen show takes it out, or draws anew when the slot is
 * empty, so the ad that was checked is the ad that appears. Both full-screen kinds run through
 * showEntry and differ in their countdown. Banners read the slot without emptying it and schedule
 * their own replacement through the mediator. The slot does not record the kind of ad, so a later
 * check of another kind for the same placement overwrites the choice.
 */
#include "Runtime/Ads/LocalAdsManager.h"

#include "Runtime/Ads/AdsManager.h"
#include "Runtime/Ads/LocalBannerController.h"
#include "Runtime/Ads/LocalInterstitialController.h"
#include "Runtime/PublishingUtil/PublishingSettings.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeName.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"

namespace KesUtil::Ads {

namespace {

// The template's root object, built without a parent; none (logged) when the path holds no template.
engine::GameObject* Build(const std::string& templatePath, engine::Transform* parent) {
    auto builder = engine::Resources::Load<engine::Template>(templatePath);
    if (!builder || !*builder) {
        engine::Debug::LogError("[AdsManager] no house-ad template at " + templatePath);
        return nullptr;
    }
    return engine::Instantiate(*builder, parent);
}

// On a miss the built root is destroyed here, so a caller that gets null only has to report the
// failure and must not touch root again.
template <class T> T* Controller(engine::GameObject* root, const std::string& templatePath) {
    T* controller = root->GetComponentInChildren<T>(true);
    if (!controller) {
        engine::Debug::LogError("[AdsManager] the house-ad template " + templatePath + " has no " +
                                engine::TypeName(typeid(T)));
        engine::Destroy(root);
    }
    return controller;
}

} // namespace

// Assigns over the existing object, so pointers to the singleton stay valid while registrations,
// parked choices and BannerReloadTime return to their defaults.
void LocalAdsManager::Reset() {
    *Instance() = LocalAdsManager();
}

void LocalAdsManager::SetAdsSetting(const std::string& id, const AdsPlacement& placement,
                                    const std::string& templatePath, int weight, std::function<bool()> isReady) {
    adsData.push_back(
        std::make_shared<LocalAdsInfo>(LocalAdsInfo{id, placement, templatePath, weight, std::move(isReady)}));
}

std::shared_ptr<LocalAdsInfo> LocalAdsManager::GetAds(const AdsPlacement& placement) const {
    std::vector<std::shared_ptr<LocalAdsInfo>> candidates;
    int total = 0;
    for (const auto& entry : adsData) {
        // The condition runs at each draw, so an entry can be left out of one draw and take part
        // in the next.
        if (!entry->Serves(placement) || !entry->IsReady()) continue;
        candidates.push_back(entry);
        // Skipped entries add nothing: with weights 2, 3 and 5 and the second not ready, the total
        // is 7, draws 0 to 2 take the first and 3 to 6 the third.
        total += entry->ViewWeight;
    }
    if (candidates.empty()) return nullptr;
    // The first candidate whose running sum reaches the draw. A draw of 0 takes the first even at
    // weight 0, so weights 1 and 3 come out evenly (draws 0 and 1 against 2 and 3); kept as the
    // house ads always chose.
    const int draw = engine::Random::Range(0, total);
    int sum = 0;
    for (const auto& candidate : candidates) {
        sum += candidate->ViewWeight;
        if (sum >= draw) return candidate;
    }
    // Not reached with weights of zero or more, since the last running sum equals total and the
    // draw does not exceed it.
    return candidates.front();
}

bool LocalAdsManager::keepDraw(const AdsPlacement& placement) {
    auto drawn = GetAds(placement);
    // Must be read before the move below, which leaves drawn empty.
    const bool ready = drawn != nullptr;
    // A failed draw stores null over an older choice, so the next show draws again instead of
    // using an entry that may have stopped being ready.
    selectedAds.insert_or_assign(placement, std::move(drawn));
    return ready;
}

bool LocalAdsManager::IsReadyInterstitial(const AdsPlacement& placement) {
    return keepDraw(placement);
}

bool LocalAdsManager::IsReadyRewardBased(const AdsPlacement& placement) {
    return keepDraw(placement);
}

// Weights play no part here: registration order decides, and a second entry of the placement is
// chosen only while the first is not ready.
bool LocalAdsManager::IsReadyBanner(const AdsPlacement& placement) {
    std::shared_ptr<LocalAdsInfo> first;
    for (const auto& entry : adsData) {
        if (entry->Serves(placement) && entry->IsReady()) {
            first = entry;
            break;
        }
    }
    const bool ready = first != nullptr;
    selectedAds.insert_or_assign(placement, std::move(first));
    return ready;
}

void LocalAdsManager::ShowInterstitial(const AdsPlacement& placement, AdsCallback callback) {
    show(placement, callback, InterstitialSeconds);
}

void LocalAdsManager::ShowRewardBased(const AdsPlacement& placement, AdsCallback callback) {
    show(placement, callback, RewardBasedSeconds);
}

// Leaves the placement slots alone, so a choice parked by a readiness check is still there for the
// next show by placement.
void LocalAdsManager::ShowInterstitial(const std::string& id, AdsCallback callback, int seconds) {
    for (const auto& entry : adsData) {
        if (entry->Id == id) {
            showEntry(*entry, callback, seconds);
            return;
        }
    }
    callback(AdsResult::Failed);
}

void LocalAdsManager::show(const AdsPlacement& placement, const AdsCallback& callback, int seconds) {
    std::shared_ptr<LocalAdsInfo> entry;
    // Emptying the slot makes a parked choice good for one show; a second show without a new check
    // falls through to GetAds. The parked entry's condition is not asked again.
    if (auto slot = selectedAds.find(placement); slot != selectedAds.end())
        entry = std::exchange(slot->second, nullptr);
    if (!entry) entry = GetAds(placement);
    if (!entry) {
        callback(AdsResult::Failed);
        return;
    }
    showEntry(*entry, callback, seconds);
}

// A missing canvas, template or controller answers Failed before this returns; a started ad
// answers Finished later, from the controller's Close.
void LocalAdsManager::showEntry(const LocalAdsInfo& entry, const AdsCallback& callback, int seconds) {
    const std::vector<engine::Canvas*> canvases = engine::FindObjectsOfType<engine::Canvas>(true);
    if (canvases.empty()) {
        engine::Debug::LogError("[AdsManager] no UI canvas is loaded to show the house ad " + entry.Id);
        callback(AdsResult::Failed);
        return;
    }
    engine::GameObject* root = Build(entry.TemplatePath, canvases.front()->transform());
    if (!root) {
        callback(AdsResult::Failed);
        return;
    }
    auto* ad = Controller<LocalInterstitialController>(root, entry.TemplatePath);
    if (!ad) {
        callback(AdsResult::Failed);
        return;
    }
    // The lambda holds its own copy of the callback, because the reference parameter is gone by
    // the time the user closes the ad.
    ad->OnClose += [callback] { callback(AdsResult::Finished); };
    root->transform()->SetLocalScale({1, 1, 0});
    if (engine::RectTransform* rect = root->rectTransform()) {
        // Zero offsets put the ad's edges on its anchors, so it fills the canvas when the
        // template's anchors are stretched to the corners.
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    // Load has to come before Show, which takes both the first counter text and the number of
    // ticks from the stored seconds.
    ad->Load(seconds);
    ad->Show();
}

IAdsBanner* LocalAdsManager::CreateBanner(const AdsPlacement& placement, const engine::Color& backColor,
                                          BannerCallback onLoad) {
    std::shared_ptr<LocalAdsInfo> entry;
    // The choice is copied and stays in the slot, so a reload can use the same entry again until
    // another check replaces it.
    if (auto slot = selectedAds.find(placement); slot != selectedAds.end()) entry = slot->second;
    if (!entry) {
        // Without a parked choice the first registered entry is taken whether or not it is ready,
        // unlike in IsReadyBanner.
        for (const auto& candidate : adsData) {
            if (candidate->Serves(placement)) {
                entry = candidate;
                break;
            }
        }
    }
    if (!entry) return nullptr;
    engine::GameObject* root = Build(entry->TemplatePath, nullptr);
    if (!root) return nullptr;
    auto* banner = Controller<LocalBannerController>(root, entry->TemplatePath);
    if (!banner) return nullptr;
    // Runs before this method returns, so the caller's callback sees the banner before the caller
    // has the return value.
    if (onLoad) onLoad(banner);
    // The reload: this banner goes, and the mediator delivers the placement's next banner (from
    // any platform) to the same callback. Destroying the banner first cancels this delay.
    const engine::Ref<LocalBannerController> self(banner);
    Tween::KesTween::Delay(BannerReloadTime)
        .SetTargetObject(banner->gameObject())
        .SubscribeComplete([self, placement, backColor, onLoad] {
            // The old banner goes before its successor is requested. With the default of 60 the
            // cycle repeats each minute for as long as this platform supplies the banner.
            if (LocalBannerController* old = self.get()) old->Destroy();
            AdsManager::Instance()->CreateBanner(placement, backColor, onLoad);
        });
    return banner;
}

std::string LocalAdsManager::TermsURL() const {
    return PublishingUtil::PublishingSettings::Current().privacyPageUrl;
}

} // namespace KesUtil::Ads
