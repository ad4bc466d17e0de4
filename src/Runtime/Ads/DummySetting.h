#pragma once

#include "Runtime/Ads/AdsResult.h"
#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/EnumVariable.h"
#include "Runtime/DB/RecordContainer.h"

#include <memory>

namespace KesUtil::Ads {

// What the dummy platform answers, as a data-store record: whether it forwards to a platform in
// test mode, and the readiness and show results it reports on its own.
class DummySetting : public KesDB::Container::RecordContainer {
public:
    DummySetting();

    std::shared_ptr<KesDB::Variable::BoolVariable> IsTestingSDK = std::make_shared<KesDB::Variable::BoolVariable>(true);
    std::shared_ptr<KesDB::Variable::BoolVariable> UseSettingValueOnTestingSDK =
        std::make_shared<KesDB::Variable::BoolVariable>(false);
    std::shared_ptr<KesDB::Variable::BoolVariable> IsReadyInterstitialReturn =
        std::make_shared<KesDB::Variable::BoolVariable>(false);
    std::shared_ptr<KesDB::Variable::BoolVariable> IsReadyRewardBasedReturn =
        std::make_shared<KesDB::Variable::BoolVariable>(false);
    std::shared_ptr<KesDB::Variable::EnumVariable<AdsResult>> ShowInterstitialReturn =
        std::make_shared<KesDB::Variable::EnumVariable<AdsResult>>(AdsResult::Finished);
    std::shared_ptr<KesDB::Variable::EnumVariable<AdsResult>> ShowRewardBasedReturn =
        std::make_shared<KesDB::Variable::EnumVariable<AdsResult>>(AdsResult::Finished);
};

} // namespace KesUtil::Ads
