/*
 * Resolves a host within a time limit by running the blocking lookup on a detached thread while
 * the caller waits on a condition variable.
 */
#include "Runtime/ServerTime/HostLookup.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace KesUtil::ServerTime {

std::optional<engine::SocketAddress> HostLookup::First(const std::string& host, int port, engine::AddressFamily family,
                                                       int timeoutMs) {
    if (auto numeric = engine::SocketAddress::Parse(host, port)) {
        // A numeric address of the wrong family fails at once: "::1" with IPv4 gives none, without
        // a lookup.
        bool wanted = family == engine::AddressFamily::Any ||
                      numeric->family() == (family == engine::AddressFamily::IPv4 ? AF_INET : AF_INET6);
        return wanted ? numeric : std::nullopt;
    }
    struct Lookup {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::vector<engine::SocketAddress> addresses;
    };
    // Shared ownership keeps the mutex and result alive for the thread when the caller has timed
    // out and returned.
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host, port, family] {
        // Resolving happens before locking; holding the mutex here would block the caller beyond
        // its time-out.
        std::vector<engine::SocketAddress> found = engine::Dns::Resolve(host, port, family);
        std::lock_guard lock(lookup->mutex);
        lookup->addresses = std::move(found);
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    if (!lookup->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return lookup->finished; }))
        return std::nullopt;
    if (lookup->addresses.empty()) return std::nullopt;
    return lookup->addresses.front();
}

} // namespace KesUtil::ServerTime
