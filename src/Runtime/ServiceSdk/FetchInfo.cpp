#include "Runtime/ServiceSdk/FetchInfo.h"

namespace KesUtil::ServiceSdk {

std::string_view LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
    }
    return "Pending";
}

std::string_view FetchFailureReasonName(FetchFailureReason reason) {
    switch (reason) {
    case FetchFailureReason::None: return "None";
    case FetchFailureReason::Throttled: return "Throttled";
    case FetchFailureReason::Error: return "Error";
    }
    return "Error";
}

} // namespace KesUtil::ServiceSdk
