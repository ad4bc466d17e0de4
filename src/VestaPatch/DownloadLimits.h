#pragma once

#include <cstddef>
#include <optional>

namespace Orin::VestaPatch {

struct VestaPatchData;

// How long one download may take and how much it may bring: its whole time-out, the time it may
// go without receiving a byte (a silent server), and the most bytes its reply may hold.
struct DownloadLimits {
    // Seconds when no settings say otherwise.
    static constexpr float DefaultTimeout = 30;
    static constexpr float DefaultStall = 10;

    float timeoutSeconds = DefaultTimeout;
    float stallSeconds = DefaultStall;
    // None for no cap.
    std::optional<std::size_t> maxBytes;

    // The settings' time limits, with no cap.
    static DownloadLimits Of(const VestaPatchData& settings);
    // The settings' limits of a record download (deploy data, patch data): their cap too.
    static DownloadLimits ForRecords(const VestaPatchData& settings);
    DownloadLimits WithMaxBytes(std::size_t bytes) const;
};

} // namespace Orin::VestaPatch
