/*
 * Registers the record's two text variables under their column names.
 */
#include "Runtime/Ads/HouseAdsResourceModel.h"

namespace KesUtil::Ads {

HouseAdsResourceModel::HouseAdsResourceModel() {
    AddManagedColumn("filePath", FilePath);
    AddManagedColumn("url", Url);
}

} // namespace KesUtil::Ads
