/*
 * Ties the name and the counters to their column names, once per record, since the named
 * constructor delegates to the plain one.
 */
#include "Runtime/Ads/AdsStat.h"

namespace KesUtil::Ads {

AdsStat::AdsStat() {
    AddManagedColumn("Name", Name);
    AddManagedColumn("Finish", FinishCount);
    AddManagedColumn("Fail", FailCount);
    AddManagedColumn("Skip", SkipCount);
    AddManagedColumn("Cancel", CancelCount);
    AddManagedColumn("Other", OtherCount);
}

AdsStat::AdsStat(const std::string& name) : AdsStat() {
    Name->SetAsString(name);
}

} // namespace KesUtil::Ads
