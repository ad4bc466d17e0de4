#pragma once

namespace KesUtil::AdNetwork {

// The full-screen ad kinds the ad network serves.
enum class AdFormat { Interstitial, Rewarded };

inline const char* AdFormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
}

} // namespace KesUtil::AdNetwork
