#pragma once

#include "Runtime/ServerTime/ServerTimeSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/ScriptedClock.h"
#include "engine/net/LoopbackSocket.h"
#include "support/LoopbackDaytimeResponder.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackSntpResponder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace KesUtil::ServerTime::test {

// A test world for the network-time clients: the wall clock stands at Device (UTC, shown at UTC + 9),
// and every source the settings name is a loopback responder: the four web pages on the HTTP server,
// both NTP hosts on the SNTP responder and one daytime server on the daytime responder.
class NetworkTimeWorld {
public:
    static inline const engine::DateTime Device{2024, 5, 6, 7, 30, 0, engine::DateTimeKind::Utc};
    static constexpr std::uint32_t SecondsFrom1900To1970 = 2208988800u;

    NetworkTimeWorld() {
        engine::Debug::SetEcho(false);
        engine::Clock::SetSource(clock);
        engine::Clock::SetLocalOffset(engine::TimeSpan::FromHours(9));
        ServerTimeSettings& settings = ServerTimeSettings::Current();
        saved = settings;
        settings.webPages = {http.Url("/a"), http.Url("/b"), http.Url("/c"), http.Url("/d")};
        settings.ntpHosts = {"127.0.0.1", "127.0.0.1"};
        settings.ntpPort = sntp.port();
        settings.daytimeServers = {"127.0.0.1"};
        settings.daytimePort = daytime.port();
    }
    ~NetworkTimeWorld() {
        ServerTimeSettings::Current() = saved;
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
        engine::Debug::SetEcho(true);
    }

    // Every web page answers with this "date" header.
    void ScriptPages(int status, const std::string& date) {
        for (const char* path : {"/a", "/b", "/c", "/d"})
            http.Script(path, {status, {{"Date", date}}, "User-agent: *"});
    }
    // The SNTP reply for a UTC time.
    static std::string SntpReplyFor(engine::DateTime utc) {
        const std::int64_t ms =
            (utc.Ticks() - engine::DateTime(1900, 1, 1).Ticks()) / engine::TimeSpan::TicksPerMillisecond;
        const auto seconds = static_cast<std::uint32_t>(ms / 1000);
        const auto fraction = static_cast<std::uint32_t>(((ms % 1000) << 32) / 1000 + 1);
        return engine::test::LoopbackSntpResponder::ServerReply(seconds, fraction);
    }
    // Nothing answers the SNTP or the daytime port.
    void RefuseSntpAndDaytime() {
        int udp = 0;
        ::close(engine::test::BoundLoopback(SOCK_DGRAM, &udp));
        ServerTimeSettings::Current().ntpPort = udp;
        ServerTimeSettings::Current().daytimePort = engine::test::RefusedPort();
    }

    // Steps frames (1/60 s each) until done, giving the clients' threads real time as well.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }

    std::shared_ptr<engine::ScriptedClock> clock = std::make_shared<engine::ScriptedClock>(Device);
    engine::test::TestWorld world;
    engine::test::LoopbackHttpServer http;
    engine::test::LoopbackSntpResponder sntp;
    engine::test::LoopbackDaytimeResponder daytime;

private:
    ServerTimeSettings saved;
};

} // namespace KesUtil::ServerTime::test
