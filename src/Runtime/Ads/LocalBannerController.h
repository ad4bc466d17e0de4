#pragma once

#include "Runtime/Ads/IAdsBanner.h"
#include "engine/core/Component.h"

#include <string>

namespace KesUtil::Ads {

// The controller on every house-ad banner template; the banner itself. Its button is bound to
// MoveToStore with the promoted app's ids and campaign in the template.
class LocalBannerController : public engine::Component, public IAdsBanner {
public:
    bool IsReady() override { return true; }
    void Show() override;
    void Hide() override;
    void Destroy() override;
    // Under the parent at local (x, y, 0) with local scale (1, 1, 0).
    void SetPosition(engine::Transform* parent, engine::Vector2 position) override;

    // Reports the click to the engine's analytics and opens the promoted app's store page. The iOS
    // id is not used on this platform.
    void MoveToStore(const std::string& iosId, const std::string& androidId, const std::string& campaign);

    // However the banner goes, the mediator forgets it and its pending reload is cancelled.
    void OnDestroy() override;
};

} // namespace KesUtil::Ads
