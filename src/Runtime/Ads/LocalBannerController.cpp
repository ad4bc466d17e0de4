/*
 * Lets a template's object act as a banner, turning the mediator's calls into changes of the game
 * object and a button click into an analytics event and a store link. Destroy only asks the engine
 * to remove the object; the clean-up waits for OnDestroy.
 */
#include "Runtime/Ads/LocalBannerController.h"

#include "Runtime/Ads/AdsManager.h"
#include "Runtime/Ads/EngineAnalytics.h"
#include "Runtime/PublishingUtil/PublishingUtil.h"
#include "Runtime/Tween/KesTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/io/Application.h"

namespace KesUtil::Ads {

void LocalBannerController::Show() {
    gameObject()->SetActive(true);
}

void LocalBannerController::Hide() {
    gameObject()->SetActive(false);
}

void LocalBannerController::Destroy() {
    engine::Destroy(gameObject());
}

void LocalBannerController::SetPosition(engine::Transform* parent, engine::Vector2 position) {
    // Parenting comes first, because the position and scale set below are relative to the new
    // parent.
    transform()->SetParent(parent, false);
    transform()->SetLocalPosition({position.x, position.y, 0});
    transform()->SetLocalScale({1, 1, 0});
}

void LocalBannerController::MoveToStore(const std::string&, const std::string& androidId, const std::string& campaign) {
    EngineAnalytics::CustomEvent("clickHouseAds", {{"type", "houseAds"}, {"id", androidId}, {"campaign", campaign}});
    engine::Application::OpenURL(PublishingUtil::PublishingUtil::StoreLink(androidId, campaign));
}

void LocalBannerController::OnDestroy() {
    // Asking IsInit first keeps a late OnDestroy from creating a mediator just to remove a banner
    // from it.
    if (AdsManager::IsInit()) AdsManager::Instance()->RemoveBanner(this);
    Tween::KesTween::Cancel(gameObject());
}

} // namespace KesUtil::Ads
