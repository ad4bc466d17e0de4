#pragma once

#include "Runtime/DB/EnumInfo.h"

namespace KesUtil::Ads {

// How a shown ad ended. Values as stored.
enum class AdsResult { Finished = 0, Skipped = 1, Cancel = 2, Failed = 3 };

} // namespace KesUtil::Ads

template <> struct KesDB::Variable::EnumNames<KesUtil::Ads::AdsResult> {
    static const EnumInfo& Info() {
        static const EnumInfo info({{"Finished", 0}, {"Skipped", 1}, {"Cancel", 2}, {"Failed", 3}});
        return info;
    }
};
