#pragma once

#include "engine/core/ScriptedClock.h"
#include "engine/formats/Json.h"
#include "gameserver/GameServer.h"
#include "network/NetWorkServeDatas.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gameserver::test {

// A game server for one test on a free loopback port, over a temporary data folder, with a clock
// the test moves (it starts on Monday 2025-03-10 at 09:00, days at UTC midnight) and a seeded
// random source. Calls go over real HTTP.
class TestServer {
public:
    static engine::DateTime Start() { return engine::DateTime(2025, 3, 10, 9, 0, 0, engine::DateTimeKind::Utc); }

    struct Reply {
        // -1 when the reply is not an envelope.
        int statusCode = -1;
        engine::Json body;
        std::string text;
        bool Ok() const { return statusCode == 200; }
    };

    explicit TestServer(std::shared_ptr<engine::IRandomSource> random = nullptr);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    GameServer& server() { return *running; }
    engine::ScriptedClock& clock() { return *scriptedClock; }
    // The same clock, for a client that should live in the server's time.
    const std::shared_ptr<engine::ScriptedClock>& clockSource() const { return scriptedClock; }
    const std::filesystem::path& folder() const { return dataFolder; }
    std::string Url(const std::string& path) const { return running->BaseUrl() + path; }

    // Stops the server and starts a new one on the same data folder (and a new port).
    void Restart();
    // Restarts with these changes to the options, kept for later restarts.
    void RestartWith(std::function<void(GameServerOptions&)> change);
    // Restarts serving this patch folder under "/patch/".
    void ServePatch(std::filesystem::path folder);
    // The shipped voice patch (data/Patch) built by the bundle builder into the data folder, and
    // served; the folder.
    std::filesystem::path ServeVoicePatch();

    // One request as it stands.
    Reply Raw(const std::string& method, const std::string& path, std::optional<std::string> body,
              std::optional<std::string> token) const;
    // One request as the game's server client makes it: the endpoint table's path and method, the
    // body the client's body builder makes of the positional values, the token when the endpoint
    // needs it.
    Reply Call(NetWorkURLType type, std::vector<RequestValue> values = {}, const std::string& token = {}) const;
    // The same two to a server at `baseUrl` that this one does not run.
    static Reply RawAt(const std::string& baseUrl, const std::string& method, const std::string& path,
                       std::optional<std::string> body, std::optional<std::string> token);
    static Reply CallAt(const std::string& baseUrl, NetWorkURLType type, std::vector<RequestValue> values = {},
                        const std::string& token = {});
    // A new guest account's token.
    std::string Guest() const;

private:
    GameServerOptions Options() const;

    std::filesystem::path dataFolder;
    std::shared_ptr<engine::ScriptedClock> scriptedClock;
    std::shared_ptr<engine::IRandomSource> random;
    std::optional<std::filesystem::path> patchFolder;
    std::function<void(GameServerOptions&)> changeOptions;
    std::unique_ptr<GameServer> running;
};

} // namespace gameserver::test
