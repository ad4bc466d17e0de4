#pragma once

#include "Runtime/ServerTime/TimeCallback.h"
#include "engine/core/DateTime.h"
#include "engine/tasks/Task.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace KesUtil::ServerTime {

// The daytime client: one TCP connection to a daytime server's port (the settings' daytime port),
// trying the settings' servers in shuffled order on a worker thread until one gives a NIST line.
class NistClient {
public:
    // Longer replies are cut here: a daytime line is about 50 characters.
    static constexpr std::size_t MaxReplyBytes = 1024;

    // Starts GetNetworkTimeAsync and returns at once; `timeout` is in seconds per server.
    void GetNetworkTime(int timeout, TimeCallback callback);
    engine::Task<void> GetNetworkTimeAsync(int timeout, TimeCallback callback);
    // One server's time in local time: connect, send and read time-outs of `milliseconds`, the
    // whole reply read within them too; none on any failure.
    static std::optional<engine::DateTime> getDate(const std::string& server, int port, int milliseconds);
    // A NIST daytime line's time as UTC: at least 48 characters, "UTC(NIST)" at index 38, the
    // fields at their fixed places.
    static std::optional<engine::DateTime> ParseReply(std::string_view reply);
    // 1 January 1000, the time given with a failure.
    static engine::DateTime GetDummyDate() { return engine::DateTime(1000, 1, 1); }
};

} // namespace KesUtil::ServerTime
