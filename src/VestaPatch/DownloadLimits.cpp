/*
 * Builds the limits of a download from the settings.
 */
#include "VestaPatch/DownloadLimits.h"

#include "VestaPatch/VestaPatchData.h"

#include <algorithm>
#include <cstdint>

namespace Orin::VestaPatch {

DownloadLimits DownloadLimits::Of(const VestaPatchData& settings) {
    return {settings.downloadTimeout, settings.downloadStallTimeout, std::nullopt};
}

DownloadLimits DownloadLimits::ForRecords(const VestaPatchData& settings) {
    // A negative setting becomes a cap of 0 bytes, not "no cap"; cast directly, -1 would turn into
    // the largest size_t.
    return Of(settings).WithMaxBytes(static_cast<std::size_t>(std::max<std::int64_t>(0, settings.recordMaxBytes)));
}

DownloadLimits DownloadLimits::WithMaxBytes(std::size_t bytes) const {
    DownloadLimits capped = *this;
    capped.maxBytes = bytes;
    return capped;
}

} // namespace Orin::VestaPatch
