/*
 * Mediates between callers asking for ads by placement and the platforms that serve them. A
 * readiness check tests the placement's conditions, then stores the list position of the first
 * ready platform; the matching show uses that selection, or searches afresh when it is -1, and
 * turns to a fallback when no platform is chosen. The show's completion clears the selection and,
 * unless the result is Failed, restarts the placement's interval. Intervals must be set before
 * readiness is asked, and platforms added before the start with a callback. Banners take a
 * separate path, through a register with one entry per placement.
 */
#include "Runtime/Ads/AdsManager.h"

#include "Runtime/Ads/AdsTime.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DebugForEditor/DebugForEditor.h"
#include "Runtime/ServerTime/ServerTimeManager.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <stdexcept>

namespace KesUtil::Ads {

void AdsManager::Initialize() {
    ServerTime::ServerTimeManager::SetAdsShowingState(this);
}

// Assigns a fresh object over the existing one, so the instance keeps its address while its
// settings, platforms and subscribers go. The dummy banners it owned are destroyed as well, so
// pointers to them must not be used after a reset.
void AdsManager::Reset() {
    AdsManager* manager = Instance();
    *manager = AdsManager();
    manager->Initialize();
}

void AdsManager::Initialize(bool, std::function<void()> callback) {
    // Neither this early return nor the next one runs the callback.
    if (isInit) {
        engine::Debug::Log("[AdsManager] already init");
        return;
    }
    if (adsPlatforms.empty()) {
        engine::Debug::Log("[AdsManager] platforms count is zero");
        return;
    }
    const int count = static_cast<int>(adsPlatforms.size());
    engine::Debug::Log("[AdsManager] Init platforms " + std::to_string(count));
    // One shared completion: the caller's callback runs once, when every platform has answered.
    auto remaining = std::make_shared<int>(count);
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    // A copy of the list: a platform that answers at once may not change what is still to start.
    const std::vector<IAdsPlatform*> platforms = adsPlatforms;
    // Set before the loop, so a platform that calls back into this method while starting cannot
    // start the list a second time.
    isInit = true;
    for (IAdsPlatform* platform : platforms) {
        platform->Initialize([remaining, done] {
            // With two platforms the count goes 2, 1, 0 and the second answer alone gets through;
            // a surplus answer takes it below zero and is ignored.
            if (--*remaining != 0 || !*done) return;
            // Moving the callback out and emptying the shared slot means its captures are released
            // once it returns, even if a platform keeps its completion.
            auto finished = std::move(*done);
            *done = nullptr;
            finished();
        });
    }
}

// The reference points into the map, so a new last-play time written through it is stored.
AdsInfo& AdsManager::info(const AdsPlacement& placement) {
    auto found = adsData.find(placement);
    if (found == adsData.end())
        throw std::out_of_range("[AdsManager] placement " + placement.ToString() + " has no ads setting");
    return found->second;
}

void AdsManager::notReady(const AdsPlacement& placement, AdsType type, const std::string& reason) const {
    if (OnNotReadyAdsCallback) OnNotReadyAdsCallback(placement, type, reason);
}

// Goes to the listed platforms alone: a default or last-resort platform is not asked to load here
// unless it is also in the list.
void AdsManager::LoadInterstitial(const AdsPlacement& placement) {
    for (IAdsPlatform* platform : adsPlatforms)
        platform->LoadInterstitial(placement);
}

void AdsManager::LoadRewardBased(const AdsPlacement& placement) {
    for (IAdsPlatform* platform : adsPlatforms)
        platform->LoadRewardBased(placement);
}

// The custom condition comes first, so a refusal there reports "Custom" even while the interval is
// still running. Each refusal sends the subscribers one reason, and a success stores the selection
// for ShowInterstitial.
bool AdsManager::IsReadyInterstitial(const AdsPlacement& placement) {
    auto condition = isReadyInterstitialFunc.find(placement);
    if (condition != isReadyInterstitialFunc.end() && condition->second && !condition->second()) {
        DebugForEditor::Log("[AdsManager] IsReadyInterstitial false by Custom");
        notReady(placement, AdsType::Interstital, "Custom");
        return false;
    }
    if (!info(placement).MayPlay()) {
        DebugForEditor::Log("[AdsManager] IsReadyInterstitial false by TimeInterval");
        notReady(placement, AdsType::Interstital, "Time");
        return false;
    }
    for (std::size_t i = 0; i < adsPlatforms.size(); ++i) {
        IAdsPlatform& platform = *adsPlatforms[i];
        const bool ready = platform.IsReadyInterstitial(placement);
        DebugForEditor::Log(std::string("[AdsManager] check IsReadyInterstitial ") + (ready ? "true" : "false") +
                            " by " + engine::TypeName(typeid(platform)));
        if (ready) {
            selectedInterstitialPlatform = static_cast<int>(i);
            return true;
        }
    }
    // The last-resort platform is not asked whether it is ready: its presence is enough for a yes,
    // so "NoFill" is reported only without one.
    if (lastAdsPlatforms) {
        DebugForEditor::Log("[AdsManager] IsReadyInterstitial true by lastAdsPlatforms");
        selectedInterstitialPlatform = FallbackSelection;
        return true;
    }
    DebugForEditor::Log("[AdsManager] IsReadyInterstitial false");
    notReady(placement, AdsType::Interstital, "NoFill");
    return false;
}

// Works like the interstitial check but has no custom condition.
bool AdsManager::IsReadyRewardBased(const AdsPlacement& placement) {
    if (!info(placement).MayPlay()) {
        notReady(placement, AdsType::RewardBase, "Time");
        return false;
    }
    for (std::size_t i = 0; i < adsPlatforms.size(); ++i) {
        if (adsPlatforms[i]->IsReadyRewardBased(placement)) {
            selectedRewardBasedPlatform = static_cast<int>(i);
            return true;
        }
    }
    if (lastAdsPlatforms) {
        selectedRewardBasedPlatform = FallbackSelection;
        return true;
    }
    notReady(placement, AdsType::RewardBase, "NoFill");
    return false;
}

// A negative selection means no check has chosen a platform, so the list is asked in priority
// order. A stored position is used without asking the platform again.
IAdsPlatform* AdsManager::chosen(int selected, const std::function<bool(IAdsPlatform&)>& isReady) const {
    if (selected < 0) {
        auto ready = std::find_if(adsPlatforms.begin(), adsPlatforms.end(),
                                  [&isReady](IAdsPlatform* platform) { return isReady(*platform); });
        return ready == adsPlatforms.end() ? nullptr : *ready;
    }
    // The fallback marker, or a list that has shrunk since the check.
    if (static_cast<std::size_t>(selected) >= adsPlatforms.size()) return nullptr;
    return adsPlatforms[selected];
}

IAdsPlatform* AdsManager::defaultFor(const AdsPlacement& placement) const {
    auto found = defaultAdsData.find(placement);
    return found == defaultAdsData.end() ? nullptr : found->second;
}

void AdsManager::ShowInterstitial(const AdsPlacement& placement, AdsCallback callback) {
    IsShowingInterstital = true;
    IAdsPlatform* platform = chosen(selectedInterstitialPlatform, [&placement](IAdsPlatform& candidate) {
        return candidate.IsReadyInterstitial(placement);
    });
    if (!platform) {
        // A default platform serves interstitials only while a last-resort platform is set.
        if (!lastAdsPlatforms) {
            IsShowingInterstital = false;
            callback(AdsResult::Failed);
            return;
        }
        // The placement's default goes before the last-resort platform here; ShowRewardBased ranks
        // them the other way round.
        IAdsPlatform* byDefault = defaultFor(placement);
        platform = byDefault ? byDefault : lastAdsPlatforms;
    }
    // Runs once a platform is settled, so the early Failed exit above reaches neither the before
    // nor the after subscribers.
    if (OnBeforePlayAdsCallback) OnBeforePlayAdsCallback(placement, AdsType::Interstital);
    // The placement is captured by copy because the ad may end long after the caller's reference
    // is gone.
    platform->ShowInterstitial(placement, [this, placement, callback = std::move(callback)](AdsResult result) {
        // Cleared before the subscribers and the callback run, so IsShowingInterstital is already
        // false when they ask.
        IsShowingInterstital = false;
        if (OnAfterPlayedAdsCallback) OnAfterPlayedAdsCallback(placement, AdsType::Interstital, result);
        if (result != AdsResult::Failed) info(placement).UpdateLastPlayedAdsTime();
        // Cleared before the callback, which may check readiness again or show the next ad;
        // clearing it afterwards would wipe the selection made there.
        selectedInterstitialPlatform = -1;
        callback(result);
    });
}

void AdsManager::ShowRewardBased(const AdsPlacement& placement, AdsCallback callback) {
    IsShowingRewardBased = true;
    // Unlike ShowInterstitial, this tests the interval itself, so a direct call without a
    // readiness check is also held back.
    if (!info(placement).MayPlay()) {
        IsShowingRewardBased = false;
        callback(AdsResult::Failed);
        return;
    }
    const std::int64_t startTime = AdsTime::Now();
    IAdsPlatform* platform = chosen(selectedRewardBasedPlatform, [&placement](IAdsPlatform& candidate) {
        return candidate.IsReadyRewardBased(placement);
    });
    // The last-resort platform wins over the placement's default, and the default serves even when
    // no last-resort platform is set.
    if (!platform) platform = lastAdsPlatforms ? lastAdsPlatforms : defaultFor(placement);
    if (!platform) {
        IsShowingRewardBased = false;
        callback(AdsResult::Failed);
        return;
    }
    if (OnBeforePlayAdsCallback) OnBeforePlayAdsCallback(placement, AdsType::RewardBase);
    platform->ShowRewardBased(placement,
                              [this, placement, startTime, callback = std::move(callback)](AdsResult result) {
                                  IsShowingRewardBased = false;
                                  // Whoever watched for the admit time has earned the reward, whatever the platform
                                  // says.
                                  if (static_cast<float>(AdsTime::Now() - startTime) >= admitRewardTime)
                                      result = AdsResult::Finished;
                                  // Follows the admit-time test, so a Failed turned into Finished
                                  // also restarts the interval. With the initial 14 seconds, a
                                  // show from 100 to 114 counts as Finished, while one ending at
                                  // 113 keeps the platform's result.
                                  if (result != AdsResult::Failed) info(placement).UpdateLastPlayedAdsTime();
                                  // Subscribers get the adjusted result and find the last-play
                                  // time already updated; for interstitials they run before that
                                  // update.
                                  if (OnAfterPlayedAdsCallback)
                                      OnAfterPlayedAdsCallback(placement, AdsType::RewardBase, result);
                                  selectedRewardBasedPlatform = -1;
                                  callback(result);
                              });
}

// The check stores the selection that the show then uses, so the platform that answered ready is
// the one that plays.
void AdsManager::ShowInterstitialIfReady(const AdsPlacement& placement, AdsCallback next) {
    if (IsReadyInterstitial(placement)) {
        ShowInterstitial(placement, std::move(next));
    } else {
        next(AdsResult::Failed);
    }
}

void AdsManager::ShowRewardBasedIfReady(const AdsPlacement& placement, AdsCallback next) {
    if (IsReadyRewardBased(placement)) {
        ShowRewardBased(placement, std::move(next));
    } else {
        next(AdsResult::Failed);
    }
}

// Wraps the fixed number in a variable, so both forms store the same kind of entry.
void AdsManager::SetAdsSetting(const AdsPlacement& placement, int playInterval) {
    SetAdsSetting(placement, std::make_shared<KesDB::Variable::IntVariable>(playInterval));
}

void AdsManager::SetAdsSetting(const AdsPlacement& placement,
                               std::shared_ptr<KesDB::Variable::IVariable> playInterval) {
    adsData.insert_or_assign(placement, AdsInfo(placement, std::move(playInterval)));
}

// Storing a default does not add the platform to the list, so initialisation, loading, consent and
// terms pass it by unless it is added there too. The pointer is not owned and must outlive its use
// here.
void AdsManager::SetDefaultAds(const AdsPlacement& placement, IAdsPlatform* platform) {
    defaultAdsData.insert_or_assign(placement, platform);
}

// A platform added once the others have been started is not started here, and a later Initialize
// with a callback returns early.
void AdsManager::AddAdsPlatform(IAdsPlatform* platform) {
    adsPlatforms.push_back(platform);
}

void AdsManager::AddAdsPlatformFirst(IAdsPlatform* platform) {
    adsPlatforms.insert(adsPlatforms.begin(), platform);
}

// Takes out the first match only, so a platform added twice stays listed once. Its roles as
// default or last resort are untouched.
void AdsManager::RemoveAdsPlatform(IAdsPlatform* platform) {
    auto found = std::find(adsPlatforms.begin(), adsPlatforms.end(), platform);
    if (found != adsPlatforms.end()) adsPlatforms.erase(found);
}

// Null switches the last resort off, and with it the interstitial defaults.
void AdsManager::SetLastAdsPlatform(IAdsPlatform* platform) {
    lastAdsPlatforms = platform;
}

// An empty predicate lifts the condition, since the readiness check skips one that cannot be
// called.
void AdsManager::CustomReadyInterstitial(const AdsPlacement& placement, std::function<bool()> predicate) {
    isReadyInterstitialFunc.insert_or_assign(placement, std::move(predicate));
}

IAdsBanner* AdsManager::tryBanner(IAdsPlatform& platform, const AdsPlacement& placement, const engine::Color& backColor,
                                  const BannerCallback& onLoad) {
    IAdsBanner* banner = platform.CreateBanner(placement, backColor, onLoad);
    // With no new banner, the one already registered stays in place.
    if (!banner) return nullptr;
    auto registered = bannerList.find(placement);
    if (registered != bannerList.end() && registered->second && registered->second != banner) {
        IAdsBanner* old = registered->second;
        // The entry must point to the new banner before the old one is destroyed: Destroy may call
        // RemoveBanner, which would otherwise find the old banner and erase the entry. A platform
        // that returns the same banner again skips this branch, so it is not destroyed.
        registered->second = banner;
        old->Destroy();
    }
    bannerList.insert_or_assign(placement, banner);
    return banner;
}

IAdsBanner* AdsManager::CreateBanner(const AdsPlacement& placement, const engine::Color& backColor,
                                     BannerCallback onLoad) {
    // Walks a copy, so a platform that changes the list while creating a banner does not upset the
    // loop. A ready platform that still returns null just passes the turn to the next.
    for (IAdsPlatform* platform : std::vector<IAdsPlatform*>(adsPlatforms)) {
        if (!platform->IsReadyBanner(placement)) continue;
        if (IAdsBanner* banner = tryBanner(*platform, placement, backColor, onLoad)) return banner;
    }
    // The default and then the last-resort platform are tried without asking IsReadyBanner.
    if (IAdsPlatform* byDefault = defaultFor(placement))
        if (IAdsBanner* banner = tryBanner(*byDefault, placement, backColor, onLoad)) return banner;
    if (lastAdsPlatforms)
        if (IAdsBanner* banner = tryBanner(*lastAdsPlatforms, placement, backColor, onLoad)) return banner;
    return newDummyBanner();
}

// An unregistered banner is ignored, as happens when a dummy banner is destroyed.
void AdsManager::RemoveBanner(IAdsBanner* banner) {
    auto found = std::find_if(bannerList.begin(), bannerList.end(),
                              [banner](const auto& entry) { return entry.second == banner; });
    if (found != bannerList.end()) bannerList.erase(found);
}

IAdsBanner* AdsManager::GetBanner(const AdsPlacement& placement) {
    auto found = bannerList.find(placement);
    return found != bannerList.end() && found->second ? found->second : newDummyBanner();
}

IAdsBanner* AdsManager::newDummyBanner() {
    // The vector holds pointers, so its growth moves those and not the banners, and addresses
    // handed out earlier stay valid.
    return dummyBanners.emplace_back(std::make_unique<DummyBanner>()).get();
}

std::vector<std::string> AdsManager::GetTerms() const {
    std::vector<std::string> terms;
    // No entry is filtered out, so the terms line up with the platform positions.
    for (const IAdsPlatform* platform : adsPlatforms)
        terms.push_back(platform->TermsURL());
    return terms;
}

// The choice is passed on but not stored, so a platform added later does not receive it from here.
void AdsManager::SetUserConsent(bool consent) {
    for (IAdsPlatform* platform : adsPlatforms)
        platform->SetUserConsent(consent);
}

void AdsManager::UpdateLastPlayedAdsTimeAll(int seconds) {
    // One clock reading serves all placements. With now at 1000 and an offset of 30, each last
    // play becomes 1030, so a 60-second interval runs until 1090.
    const std::int64_t at = AdsTime::Now() + seconds;
    for (auto& [placement, entry] : adsData)
        entry.LastPlayedAdsTime = at;
}

} // namespace KesUtil::Ads
