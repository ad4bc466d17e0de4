#pragma once

#include <cstdint>
#include <string>

// The parameters of the request layer's analytics events "Server_{0}_Retry" and "Server_{0}_Fail".
struct NetWorkEventData {
    // Whole seconds of the session ("sessionTime").
    std::int64_t sessionTime = 0;
    // The last reply's status ("statusCode").
    std::int32_t statusCode = -1;
    // Retries made, counting the one being scheduled ("attempt").
    std::int32_t attempt = 0;
};

// What the request layer needs of the game's analytics front: the session clock its events carry and
// the event send, which takes the three parameters above under their names with count 1. Bound with
// NetWorkManager::SetAnalytics; without it the events are not sent.
class NetWorkAnalytics {
public:
    virtual ~NetWorkAnalytics() = default;

    // Whole seconds since the analytics front was made.
    virtual std::int64_t SessionTime() const = 0;
    virtual void Event(const std::string& eventName, const NetWorkEventData& data, int count) = 0;
};
