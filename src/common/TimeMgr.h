#pragma once

#include "common/SimpleTimeSet.h"
#include "common/Singleton.h"

#include <cstdint>
#include <vector>

// Holds the run's spare countdowns and the offline time (-1 until known).
class TimeMgr : public Singleton<TimeMgr> {
public:
    static constexpr int TimerCount = 10;

    TimeMgr();

    std::int64_t offlineTime = -1;

    const std::vector<SimpleTimeSet>& SimpleTimes() const { return simpleTimes; }

private:
    std::vector<SimpleTimeSet> simpleTimes;
};
