/*
 * Asks one server for the time with a single UDP request and reply. GetNetworkTimeAsync sends the
 * packet from Request and passes the answer to ReadReply, which checks it and converts its
 * timestamp through FromNtpTime. A failure at any of these steps leaves the result empty, and the
 * callback then gets false with the device time.
 */
#include "Runtime/ServerTime/NtpClient.h"

#include "Runtime/ServerTime/HostLookup.h"
#include "Runtime/ServerTime/ServerTimeSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/TimeSpan.h"
#include "engine/net/UdpSocket.h"
#include "engine/tasks/ThreadPool.h"

namespace KesUtil::ServerTime {

namespace {

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The unsigned cast matters: a byte of 0x80 or more in a signed char would spread its sign
    // over the higher bits.
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

constexpr int ServerMode = 4;
constexpr int MaxStratum = 15;

} // namespace

void NtpClient::GetNetworkTime(const std::string& host, int seconds, TimeCallback done) {
    GetNetworkTimeAsync(host, seconds, std::move(done));
}

engine::Task<void> NtpClient::GetNetworkTimeAsync(std::string host, int seconds, TimeCallback done) {
    engine::Debug::Log("Connect to " + host);
    timeout = seconds * 1000;
    const int timeoutMs = timeout;
    const int port = ServerTimeSettings::Current().ntpPort;
    // From here on the query runs on a worker and touches nothing of the client, which the manager
    // may reuse or drop meanwhile.
    co_await engine::ThreadPool::SwitchTo{};
    std::optional<engine::SocketAddress> server = HostLookup::First(host, port, engine::AddressFamily::IPv4, timeoutMs);
    std::optional<engine::DateTime> utc;
    if (server) {
        engine::UdpSocket socket;
        // A connected datagram socket receives only from the peer it is connected to, so a reply
        // from any other address or port never reaches the check below.
        if (socket.Connect(*server) && socket.Send(Request())) {
            // One wait and no resend, so a lost datagram in either direction fails the query after
            // timeoutMs.
            if (std::optional<std::string> reply = socket.Receive(PacketSize, timeoutMs)) utc = ReadReply(*reply);
        }
        socket.Close();
    }
    if (utc) {
        // Both callbacks run on the worker thread, so the receiver must not assume the main
        // thread.
        done(true, utc->ToLocalTime());
    } else {
        done(false, engine::Clock::Now());
    }
}

std::uint32_t NtpClient::SwapEndianness(std::uint64_t value) {
    return static_cast<std::uint32_t>(((value & 0x000000ff) << 24) | ((value & 0x0000ff00) << 8) |
                                      ((value & 0x00ff0000) >> 8) | ((value & 0xff000000) >> 24));
}

std::string NtpClient::Request() {
    std::string request(PacketSize, '\0');
    // The low three bits, which ReadReply takes as the mode, are 3 here: a client request in NTP.
    request[0] = 0x1B;
    return request;
}

std::optional<engine::DateTime> NtpClient::ReadReply(std::string_view reply) {
    // Comes before any indexing, since the timestamp reads below reach byte 47.
    if (reply.size() < PacketSize) return std::nullopt;
    const int mode = static_cast<unsigned char>(reply[0]) & 0x07;
    const int stratum = static_cast<unsigned char>(reply[1]);
    // Stratum 0 is refused because NTP servers use it for replies that carry a refusal instead of
    // a time.
    if (mode != ServerMode || stratum < 1 || stratum > MaxStratum) return std::nullopt;
    const std::uint32_t seconds = BigEndian32(reply, 40);
    const std::uint32_t fraction = BigEndian32(reply, 44);
    // An all-zero timestamp means the time is not set; converted, it would pass for 1 January
    // 1900.
    if (seconds == 0 && fraction == 0) return std::nullopt;
    return FromNtpTime(seconds, fraction);
}

engine::DateTime NtpClient::FromNtpTime(std::uint32_t seconds, std::uint32_t fraction) {
    // Widened to 64 bits before multiplying, as seconds * 1000 overflows 32. The fraction counts
    // 1/2^32 seconds: 0x80000000 gives 500 milliseconds, and anything finer is cut off.
    const std::uint64_t milliseconds =
        static_cast<std::uint64_t>(seconds) * 1000 + (static_cast<std::uint64_t>(fraction) * 1000) / 0x100000000ULL;
    return engine::DateTime(1900, 1, 1, engine::DateTimeKind::Utc)
        .AddTicks(static_cast<std::int64_t>(milliseconds) * engine::TimeSpan::TicksPerMillisecond);
}

} // namespace KesUtil::ServerTime
