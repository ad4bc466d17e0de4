#pragma once

namespace KesUtil::Ads {

// The kind of ad a caller asks for. Values as stored.
enum class AdsType { RewardBase = 0, Interstital = 1, Banner = 2 };

} // namespace KesUtil::Ads
