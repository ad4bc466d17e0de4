#pragma once

#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"

#include <memory>

namespace KesUtil::Ads {

// A downloadable house-ad resource, as a data-store record: where it is stored and where it comes from.
class HouseAdsResourceModel : public KesDB::Container::RecordContainer {
public:
    HouseAdsResourceModel();

    std::shared_ptr<KesDB::Variable::StringVariable> FilePath = std::make_shared<KesDB::Variable::StringVariable>();
    std::shared_ptr<KesDB::Variable::StringVariable> Url = std::make_shared<KesDB::Variable::StringVariable>();
};

} // namespace KesUtil::Ads
