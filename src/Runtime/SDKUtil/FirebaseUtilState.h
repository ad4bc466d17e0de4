/*
 * Declares the start-up's progress states and pairs each with its text name in a lookup table.
 */
#pragma once

#include "Runtime/DB/EnumInfo.h"

#include <cstdint>

namespace KesUtil::SDKUtil {

// Progress of the service start-up.
enum class FirebaseUtilState : std::int32_t {
    Ready = 0,
    Pending = 1,
    Complete = 2,
    CompleteWithTimeOver = 3,
    TimeOver = 4,
};

} // namespace KesUtil::SDKUtil

template <> struct KesDB::Variable::EnumNames<KesUtil::SDKUtil::FirebaseUtilState> {
    static const EnumInfo& Info() {
        // Names and numbers are repeated by hand here, so a changed enumerator must be changed in
        // both places.
        static const EnumInfo info(
            {{"Ready", 0}, {"Pending", 1}, {"Complete", 2}, {"CompleteWithTimeOver", 3}, {"TimeOver", 4}});
        return info;
    }
};
