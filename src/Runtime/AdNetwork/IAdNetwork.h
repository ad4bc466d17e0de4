#pragma once

#include "Runtime/AdNetwork/AdEvent.h"

#include <functional>
#include <string>

namespace KesUtil::AdNetwork {

// The outside ad network, as the framework's platform over it calls it: start-up, loading and
// showing full-screen ads by ad unit id, consent and the privacy address. Main thread only; every
// callback and event comes on the main thread, in a later step than the call that caused it.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    // Starts the network; onReady runs once it can load ads (again for every later call).
    virtual void Initialize(std::function<void()> onReady) = 0;
    // Where the network reports its events; one handler, replaced by the next (none: dropped).
    virtual void SetEventHandler(std::function<void(const AdEvent&)> handler) = 0;
    // Fetches an ad for the unit; ends in Loaded or Failed. Loading a loaded unit does nothing.
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsLoaded(AdFormat format, const std::string& adUnitId) const = 0;
    // Shows the unit's loaded ad, which is used up by it.
    virtual void Show(AdFormat format, const std::string& adUnitId) = 0;
    virtual void SetUserConsent(bool consent) = 0;
    virtual std::string PrivacyPolicyUrl() const = 0;
};

} // namespace KesUtil::AdNetwork
