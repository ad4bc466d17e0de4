#pragma once

#include "Runtime/AdNetwork/AdFormat.h"

#include <string>

namespace KesUtil::AdNetwork {

// What the ad network reports about one ad unit. A load ends in Loaded or Failed; a show in
// Shown and then Finished (watched to the end, for a rewarded ad the reward is earned), Skipped
// (closed before the end) or Failed (could not be shown).
enum class AdEventKind { Loaded, Shown, Finished, Skipped, Failed };

inline const char* AdEventKindName(AdEventKind kind) {
    static constexpr const char* names[] = {"Loaded", "Shown", "Finished", "Skipped", "Failed"};
    return names[static_cast<int>(kind)];
}

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    // Why a load or show failed; empty otherwise.
    std::string message;
};

} // namespace KesUtil::AdNetwork
