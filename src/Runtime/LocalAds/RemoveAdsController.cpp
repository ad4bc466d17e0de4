/*
 * Switches the game object holding the remove-ads offer on and off; setup ignores both arguments
 * and leaves it inactive.
 */
#include "Runtime/LocalAds/RemoveAdsController.h"

#include "engine/core/GameObject.h"

namespace KesUtil::LocalAds {

void RemoveAdsController::SetActive(bool active) {
    gameObject()->SetActive(active);
}

void RemoveAdsController::Setup(const std::string&, const std::shared_ptr<KesDB::Variable::IVariable>&) {
    SetActive(false);
}

} // namespace KesUtil::LocalAds
