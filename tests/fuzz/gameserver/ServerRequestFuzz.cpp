// Any request (method, path, login token, framing flags, body) reaches the endpoint handlers on a
// scratch database and is answered with an envelope of one of the server's statuses, never a
// crash or an exception out of the server.
//
// The input: a byte of method and flags, a byte choosing the path (an endpoint of the table, or the
// text up to the first newline), a byte choosing the token (none, a real one, a wrong one, or the
// next line's text), then the body.
#include "engine/core/Debug.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/ScriptedClock.h"
#include "engine/formats/Json.h"
#include "gameserver/GameServer.h"
#include "network/NetWorkEndpoints.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct Scratch {
    std::filesystem::path folder;
    std::unique_ptr<gameserver::GameServer> server;
    std::string token;

    Scratch() {
        engine::Debug::SetEcho(false);
        folder = std::filesystem::temp_directory_path() / ("server_request_fuzz_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        gameserver::GameServerOptions options;
        options.port = 0;
        options.dataFolder = folder;
        options.clock =
            std::make_shared<engine::ScriptedClock>(engine::DateTime(2025, 3, 10, 9, 0, 0, engine::DateTimeKind::Utc));
        options.localOffset = engine::TimeSpan(0);
        options.random = std::make_shared<engine::RandomGenerator>(7);
        server = std::make_unique<gameserver::GameServer>(options);
        gameserver::HttpExchange guest;
        guest.method = "POST";
        guest.path = "/game/guestLogin";
        const engine::Result<engine::Json> reply = engine::Json::Parse(server->Handle(guest).body);
        if (!reply) std::abort();
        token = *reply.Value().GetObject("body").GetString("token");
    }
    ~Scratch() {
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// The text up to the next newline, taken off the front.
std::string Line(std::string_view& rest) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string line(rest.substr(0, end));
    rest.remove_prefix(std::min(rest.size(), end + 1));
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scratch scratch;
    if (size < 3) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    gameserver::HttpExchange exchange;
    const std::uint8_t method = data[0];
    exchange.method = (method & 3) == 0 ? "GET" : (method & 3) == 1 ? "POST" : (method & 3) == 2 ? "PUT" : "";
    exchange.bodyTooLarge = (method & 4) != 0;
    exchange.conflictingLengths = (method & 8) != 0;
    exchange.path = data[1] < NetWorkEndpoints.size() ? std::string(NetWorkEndpoints[data[1]].path) : Line(rest);
    switch (data[2] & 3) {
    case 0:
        break;
    case 1:
        exchange.authorization = scratch.token;
        break;
    case 2:
        exchange.authorization = std::string(64, 'a');
        break;
    case 3:
        exchange.authorization = Line(rest);
        break;
    }
    exchange.body = std::string(rest);

    const gameserver::HttpAnswer answer = scratch.server->Handle(exchange);
    switch (answer.status) {
    case 200:
    case 400:
    case 401:
    case 403:
    case 404:
        break;
    default:
        std::abort();
    }
    const engine::Result<engine::Json> envelope = engine::Json::Parse(answer.body);
    if (!envelope || !envelope.Value().IsObject() || envelope.Value().GetInt("statusCode") != answer.status)
        std::abort();
    return 0;
}
