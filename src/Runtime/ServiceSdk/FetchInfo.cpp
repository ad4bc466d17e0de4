/*
 * Gives the names of fetch statuses and failure reasons by indexing tables kept in the order of
 * their enums.
 */
#include "Runtime/ServiceSdk/FetchInfo.h"

#include <iterator>

namespace KesUtil::ServiceSdk {

namespace {

constexpr std::string_view StatusNames[] = {"Success", "Failure", "Pending"};
constexpr std::string_view ReasonNames[] = {"None", "Throttled", "Error"};

// A value out of range gets the last name: 3 or -1 reads as "Pending" among the statuses and
// "Error" among the reasons.
template <std::size_t N> std::string_view NameOf(const std::string_view (&names)[N], int value) {
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[value] : names[N - 1];
}

} // namespace

std::string_view LastFetchStatusName(LastFetchStatus status) {
    return NameOf(StatusNames, static_cast<int>(status));
}

std::string_view FetchFailureReasonName(FetchFailureReason reason) {
    return NameOf(ReasonNames, static_cast<int>(reason));
}

} // namespace KesUtil::ServiceSdk
