/*
 * Registers each setting of the dummy platform under a text name with its record container,
 * passing the same shared variables that the header creates with their defaults.
 */
#include "Runtime/Ads/DummySetting.h"

namespace KesUtil::Ads {

DummySetting::DummySetting() {
    AddManagedColumn("IsTestingSDK", IsTestingSDK);
    AddManagedColumn("UseSettingValueOnTestingSDK", UseSettingValueOnTestingSDK);
    AddManagedColumn("IsReadyInterstitialReturn", IsReadyInterstitialReturn);
    AddManagedColumn("IsReadyRewardBasedReturn", IsReadyRewardBasedReturn);
    AddManagedColumn("ShowInterstitialReturn", ShowInterstitialReturn);
    AddManagedColumn("ShowRewardBasedReturn", ShowRewardBasedReturn);
}

} // namespace KesUtil::Ads
