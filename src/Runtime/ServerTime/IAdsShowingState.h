#pragma once

namespace KesUtil::ServerTime {

// What the network-time service asks of the ad mediation: whether an ad is on screen, in which
// case a return from the background is the ad closing and no resync is due.
class IAdsShowingState {
public:
    virtual ~IAdsShowingState() = default;
    virtual bool IsShowingAds() const = 0;
};

} // namespace KesUtil::ServerTime
