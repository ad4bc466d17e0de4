#pragma once

#include <string_view>

namespace KesUtil::ServiceSdk {

enum class LastFetchStatus { Success, Failure, Pending };

// Why the last fetch failed; None after a success or before the first fetch.
enum class FetchFailureReason { None, Throttled, Error };

std::string_view LastFetchStatusName(LastFetchStatus status);
std::string_view FetchFailureReasonName(FetchFailureReason reason);

// What the remote configuration knows of its last fetch.
struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
};

} // namespace KesUtil::ServiceSdk
