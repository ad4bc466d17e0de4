#pragma once

#include "gameserver/Database.h"
#include "gameserver/GameServerOptions.h"
#include "gameserver/GameTables.h"
#include "gameserver/HttpServer.h"
#include "gameserver/Mailbox.h"
#include "gameserver/PatchFolder.h"
#include "gameserver/RateTables.h"
#include "gameserver/ServerClock.h"
#include "gameserver/ServerServices.h"
#include "gameserver/SharedRandom.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gameserver {

// The local game server: answers every endpoint of the client's endpoint table over HTTP, keeping
// each account in the database. A request runs in one transaction; the reply is the envelope
// {"statusCode": 200, "body": {...}}, {"statusCode": 403} for anything refused (a missing or
// unknown token, a body of the wrong shape, a value out of range, a claim made twice, an unknown
// path), {"statusCode": 401} for a nickname that is taken, {"statusCode": 400} for a request
// malformed as HTTP (a body holding a NUL byte, two different Content-Length headers) and
// {"statusCode": 404} when the database fails, which the client retries. With a patch folder it also serves the patch
// files under "/patch/".
class GameServer {
public:
    struct Statistics {
        std::int64_t requests = 0;
        // Time spent inside the server per request, summed, from the request read to the reply made.
        std::int64_t handlingMicroseconds = 0;
    };

    // Opens the database, reads the game's tables and starts listening. The tables are read on a
    // thread of their own while the database opens, and the same thread then opens the listening
    // socket; requests wait, unanswered, until the database and the rest are ready.
    // Throws std::runtime_error (or SqlError) when any of it fails; a table that is missing or
    // breaks the format is what is reported, also when the database fails as well.
    explicit GameServer(GameServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    std::uint16_t port() const { return http->port(); }
    // "http://host:port", what the game takes as its server URL.
    std::string BaseUrl() const;
    Statistics Stats() const;

    // The answer to one request; the HTTP server's handler, on any thread.
    HttpAnswer Handle(const HttpExchange& exchange);

    // Replaces the mailbox of the account that logs in with `token` by these letters, sent now: how
    // a test puts the mail it needs in front of a player. Throws std::invalid_argument for a token
    // no account holds.
    void SetMailbox(std::string_view token, std::span<const Mailbox::Letter> letters);

private:
    HttpAnswer Dispatch(const HttpExchange& exchange, std::string_view& endpointName);
    // What the start's second thread makes: the tables, then the listener (held), or why the
    // listener could not be made.
    struct Prepared {
        GameTables tables;
        std::unique_ptr<HttpServer> http;
        std::exception_ptr listenerFault;
    };
    // On the second thread: reads only the options; the handler it gives the listener reaches the
    // rest of the server only once the constructor lets it serve.
    Prepared Prepare();
    static Database OpenBeside(std::future<Prepared>& loading, const std::filesystem::path& dataFolder);

    GameServerOptions options;
    ServerClock clock;
    SharedRandom random;
    // The tables as they load and the listener as it opens, on a thread of their own while the
    // database opens.
    std::future<Prepared> loading;
    Database database;
    Prepared prepared;
    RateTables rates;
    ServerServices services;
    std::unordered_map<std::string_view, int> paths;
    std::optional<PatchFolder> patchFolder;
    std::atomic<std::int64_t> requests{0};
    std::atomic<std::int64_t> handlingMicroseconds{0};
    // Last, so it stops first: no request runs once the rest is torn down.
    std::unique_ptr<HttpServer> http;
};

} // namespace gameserver
