/*
 * Pairs the four server time states with their names for EnumInfo; the second list repeats the
 * enum's numbers, so both must change together.
 */
#pragma once

#include "Runtime/DB/EnumInfo.h"

#include <cstdint>

namespace KesUtil::ServerTime {

enum class ServerTimeState : std::int32_t { Ready = 0, Available = 1, Connecting = 2, Fail = 3 };

} // namespace KesUtil::ServerTime

template <> struct KesDB::Variable::EnumNames<KesUtil::ServerTime::ServerTimeState> {
    static const EnumInfo& Info() {
        static const EnumInfo info({{"Ready", 0}, {"Available", 1}, {"Connecting", 2}, {"Fail", 3}});
        return info;
    }
};
