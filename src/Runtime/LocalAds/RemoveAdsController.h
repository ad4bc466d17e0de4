#pragma once

#include "Runtime/DB/IVariable.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace KesUtil::LocalAds {

// The place of the remove-ads offer inside the cross-promotion popup. The purchase itself is the
// app's, handed to the popup with SetPurchaseAction.
class RemoveAdsController : public engine::Component {
public:
    void SetActive(bool active);
    // Hides the offer.
    void Setup(const std::string& productId, const std::shared_ptr<KesDB::Variable::IVariable>& removeAdsFlag);
    void BuyProduct() {}
};

} // namespace KesUtil::LocalAds
