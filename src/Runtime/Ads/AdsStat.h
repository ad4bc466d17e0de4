#pragma once

#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"

#include <memory>
#include <string>

namespace KesUtil::Ads {

// Play counters of one kind of ad, as a data-store record.
class AdsStat : public KesDB::Container::RecordContainer {
public:
    static inline const std::string REWARD = "Reward";
    static inline const std::string INTERSTITIAL = "Intersitital";
    static inline const std::string BANNER = "Banner";

    AdsStat();
    // Registers the same columns as the empty form, then writes the name.
    explicit AdsStat(const std::string& name);

    std::shared_ptr<KesDB::Variable::StringVariable> Name = std::make_shared<KesDB::Variable::StringVariable>();
    std::shared_ptr<KesDB::Variable::IntVariable> FinishCount = std::make_shared<KesDB::Variable::IntVariable>();
    std::shared_ptr<KesDB::Variable::IntVariable> FailCount = std::make_shared<KesDB::Variable::IntVariable>();
    std::shared_ptr<KesDB::Variable::IntVariable> SkipCount = std::make_shared<KesDB::Variable::IntVariable>();
    std::shared_ptr<KesDB::Variable::IntVariable> CancelCount = std::make_shared<KesDB::Variable::IntVariable>();
    std::shared_ptr<KesDB::Variable::IntVariable> OtherCount = std::make_shared<KesDB::Variable::IntVariable>();
};

} // namespace KesUtil::Ads
