#pragma once

#include "Runtime/ServerTime/TimeCallback.h"
#include "engine/core/DateTime.h"
#include "engine/tasks/Task.h"

#include <optional>
#include <string>
#include <string_view>

namespace KesUtil::ServerTime {

// The web-date client: the "date" header of an HTTPS reply from one of the settings' web pages,
// tried in shuffled order until one answers. Runs on the main thread over the engine's HTTP client.
class InternetTime {
public:
    static constexpr const char* DateFormat = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";

    // Starts GetTimeAsync and returns at once.
    static void GetTime(TimeCallback callback, int timeout);
    // Calls back (true, the first page's time) or, when every page failed, (false, device now).
    static engine::Task<void> GetTimeAsync(TimeCallback callback, int timeout);
    // One page's time in local time; none on no connection, a time-out, an error status, or a
    // missing or unparsable header.
    static engine::Task<std::optional<engine::DateTime>> GetCurrentTimeAsync(std::string page, int timeout);
    // The header's time as UTC; none when it does not match the format exactly.
    static std::optional<engine::DateTime> ParseDate(std::string_view header);
};

} // namespace KesUtil::ServerTime
