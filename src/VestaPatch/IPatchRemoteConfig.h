#pragma once

namespace Orin::VestaPatch {

// The remote switch of the voice download, bound on the game's side to its remote configuration.
class IPatchRemoteConfig {
public:
    virtual ~IPatchRemoteConfig() = default;
    // "ShouldDownSound": the login downloads the voice bundles before play.
    virtual bool ShouldDownSound() const = 0;
};

} // namespace Orin::VestaPatch
