/*
 * Gets the time from daytime servers over TCP, blocking on a pool thread. GetNetworkTimeAsync
 * walks the shuffled servers and calls getDate for each, which looks up the host, connects,
 * collects the reply through DaytimeStream and passes it to ParseReply. Failures come back as
 * empty optionals, so the loop goes on to the next server.
 */
#include "Runtime/ServerTime/NistClient.h"

#include "Runtime/ServerTime/HostLookup.h"
#include "Runtime/ServerTime/MyExtensions.h"
#include "Runtime/ServerTime/ServerTimeSettings.h"
#include "engine/core/Debug.h"
#include "engine/net/TcpSocket.h"
#include "engine/tasks/ThreadPool.h"

#include <chrono>
#include <stdexcept>
#include <sys/socket.h>

namespace KesUtil::ServerTime {

namespace {

// A stream to a daytime server, read with one deadline for the whole reply and a size cap.
class DaytimeStream : public engine::TcpSocket {
public:
    // Reads into `received` until the peer closes, `maxBytes` have come or the time is up; false
    // when the time ran out or the connection failed first. (A string argument rather than an
    // optional result: GCC 12 misreads the optional's move as an out-of-bounds copy.)
    bool ReceiveUpTo(std::size_t maxBytes, int timeoutMs, std::string& received) {
        // A fixed end time, not a per-read time-out, so a server sending one byte at a time cannot
        // prolong the read.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        received.clear();
        char chunk[256];
        while (received.size() < maxBytes) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // The cast drops fractions, so less than one millisecond left already counts as time
            // run out.
            if (left.count() <= 0 || !Wait(false, static_cast<int>(left.count()), "receive")) return false;
            // Keeps the total within the cap: with 1000 of 1024 bytes received, at most 24 more
            // are requested.
            const std::size_t want = std::min(sizeof(chunk), maxBytes - received.size());
            const ssize_t n = ::recv(fd, chunk, want, 0);
            // Zero bytes means the peer closed its side, which is a normal end of the reply.
            if (n == 0) return true;
            if (n < 0) {
                // An interrupted or not yet ready read goes round again, with the remaining time
                // worked out anew.
                if (errno == EAGAIN || errno == EINTR) continue;
                Fail("receive");
                return false;
            }
            received.append(chunk, static_cast<std::size_t>(n));
        }
        return true;
    }
};

// The decimal digits at [at, at + length); none when any is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t length) {
    // Builds the number from the left: "23" gives 2, then 2 * 10 + 3 = 23. The caller must ensure
    // the range lies inside the text.
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

constexpr std::size_t MinimumLength = 48;
constexpr std::size_t MarkAt = 38;
constexpr std::string_view Mark = "UTC(NIST)";
// Modified Julian day 51544 is 1 January 2000.
constexpr int Year2000Day = 51544;

} // namespace

void NistClient::GetNetworkTime(int timeout, TimeCallback done) {
    GetNetworkTimeAsync(timeout, std::move(done));
}

engine::Task<void> NistClient::GetNetworkTimeAsync(int timeout, TimeCallback done) {
    std::vector<std::string> servers = ServerTimeSettings::Current().daytimeServers;
    const int port = ServerTimeSettings::Current().daytimePort;
    // Shuffled before the thread switch because the generator is shared and has no lock.
    MyExtensions::Shuffle(servers);
    // Everything below, the callback included, runs on a pool thread and uses only locals and
    // static methods, not this object.
    co_await engine::ThreadPool::SwitchTo{};
    for (const std::string& server : servers) {
        engine::Debug::Log("Connect " + server);
        if (std::optional<engine::DateTime> time = getDate(server, port, timeout * 1000)) {
            done(true, *time);
            co_return;
        }
    }
    done(false, GetDummyDate());
}

std::optional<engine::DateTime> NistClient::getDate(const std::string& server, int port, int milliseconds) {
    // Lookup, connect and read each get the full allowance, so one slow server can take about
    // three times `milliseconds`.
    std::optional<engine::SocketAddress> address =
        HostLookup::First(server, port, engine::AddressFamily::Any, milliseconds);
    if (!address) return std::nullopt;
    DaytimeStream stream;
    if (!stream.Connect(*address, milliseconds)) return std::nullopt;
    stream.SetTimeouts(milliseconds, milliseconds);
    std::string reply;
    const bool received = stream.ReceiveUpTo(MaxReplyBytes, milliseconds, reply);
    stream.Close();
    if (!received) return std::nullopt;
    std::optional<engine::DateTime> utc = ParseReply(reply);
    if (!utc) return std::nullopt;
    return utc->ToLocalTime();
}

std::optional<engine::DateTime> NistClient::ParseReply(std::string_view reply) {
    // The length test must come first: it keeps the mark and the digit fields, which end at index
    // 23, inside the reply.
    if (reply.size() < MinimumLength || reply.substr(MarkAt, Mark.size()) != Mark) return std::nullopt;
    auto julianDay = Digits(reply, 1, 5);
    auto year = Digits(reply, 7, 2);
    auto month = Digits(reply, 10, 2);
    auto day = Digits(reply, 13, 2);
    auto hour = Digits(reply, 16, 2);
    auto minute = Digits(reply, 19, 2);
    auto second = Digits(reply, 22, 2);
    if (!julianDay || !year || !month || !day || !hour || !minute || !second) return std::nullopt;
    const int fullYear = (*julianDay > Year2000Day ? 2000 : 1999) + *year;
    // Digits accepts a month of 13, so an out_of_range thrown while building the date becomes none
    // here.
    try {
        return engine::DateTime(fullYear, *month, *day, *hour, *minute, *second, engine::DateTimeKind::Utc);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

} // namespace KesUtil::ServerTime
