#pragma once

#include "Runtime/ServerTime/TimeCallback.h"
#include "engine/core/DateTime.h"
#include "engine/tasks/Task.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KesUtil::ServerTime {

// The SNTP client: one 48-byte query over UDP to a host's port (the settings' NTP port), answered
// on a worker thread. A reply is believed only when it is a server's answer: at least 48 bytes,
// mode 4, stratum 1 to 15 and a transmit time that is not zero, from the address and port queried.
class NtpClient {
public:
    static constexpr std::size_t PacketSize = 48;

    // Starts GetNetworkTimeAsync and returns at once. `timeout` is in seconds and bounds the
    // lookup and the wait for the reply.
    void GetNetworkTime(const std::string& host, int timeout, TimeCallback callback);
    engine::Task<void> GetNetworkTimeAsync(std::string host, int timeout, TimeCallback callback);

    // The low 32 bits of the value with their bytes reversed.
    static std::uint32_t SwapEndianness(std::uint64_t value);
    // The 48-byte client request (version 3, mode 3).
    static std::string Request();
    // The reply's transmit time as UTC; none when the reply fails the checks above.
    static std::optional<engine::DateTime> ReadReply(std::string_view reply);
    // 1 January 1900 00:00 UTC plus the seconds and the 2^-32 s fraction, to the millisecond.
    static engine::DateTime FromNtpTime(std::uint32_t seconds, std::uint32_t fraction);

    int Timeout() const { return timeout; }

private:
    // Milliseconds of the current query.
    int timeout = 3;
};

} // namespace KesUtil::ServerTime
