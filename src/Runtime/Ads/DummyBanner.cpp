/*
 * Destroying a dummy only unregisters it; the mediator still owns the object.
 */
#include "Runtime/Ads/DummyBanner.h"

#include "Runtime/Ads/AdsManager.h"

namespace KesUtil::Ads {

void DummyBanner::Destroy() {
    AdsManager::Instance()->RemoveBanner(this);
}

} // namespace KesUtil::Ads
