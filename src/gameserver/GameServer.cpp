/*
 * Starts the server and turns each HTTP exchange into a status and a JSON envelope. At the start
 * the tables and the listener are made on one thread while the database opens on the constructor's
 * own; both are joined before serving begins. An exchange then goes through Handle, which times
 * it, and Dispatch, which finds the endpoint, checks the body, opens a transaction, resolves the
 * token, runs the handler and commits. Refusals and other exceptions raised on that endpoint path
 * become status codes there. SetMailbox uses the same lease and transaction without HTTP.
 */
#include "gameserver/GameServer.h"

#include "engine/core/Debug.h"
#include "engine/core/RandomGenerator.h"
#include "gameserver/Accounts.h"
#include "gameserver/EndpointHandlers.h"
#include "gameserver/Refusal.h"
#include "gameserver/SqlTransaction.h"
#include "network/NetWorkEndpoints.h"

#include <chrono>
#include <exception>
#include <random>
#include <stdexcept>

namespace gameserver {

namespace {

// A database failure: the client retries a 404 after a short wait.
constexpr int ServerError = 404;
constexpr int Success = 200;
// The longest login token, in bytes, that is looked up at all; a longer one is refused before any
// query.
constexpr std::size_t TokenBytes = 128;

std::shared_ptr<engine::IRandomSource> OrSystemRandom(std::shared_ptr<engine::IRandomSource> random) {
    if (random) return random;
    return std::make_shared<engine::RandomGenerator>(std::random_device{}());
}

std::filesystem::path DatabaseFile(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return folder / "game.db";
}

HttpAnswer Envelope(int status, const nlohmann::json* body = nullptr) {
    nlohmann::json envelope = {{"statusCode", status}};
    if (body) envelope["body"] = *body;
    return HttpAnswer{status, envelope.dump()};
}

} // namespace

// Members initialise in the order the class declares them, and that order carries the start:
// `options` must be complete before `loading` launches Prepare, which reads it from the other
// thread, and `prepared` must hold the tables before `rates` and `services` are built from them.
GameServer::GameServer(GameServerOptions givenOptions)
    : options(std::move(givenOptions)), clock(options.clock, options.localOffset),
      random(OrSystemRandom(options.random)), loading(std::async(std::launch::async, &GameServer::Prepare, this)),
      database(OpenBeside(loading, options.dataFolder)), prepared(loading.get()), rates(prepared.tables),
      services{clock, random, prepared.tables, rates, options.tablesFolder, options.serverStatus, options.gameVersion} {
    if (prepared.listenerFault) std::rethrow_exception(prepared.listenerFault);
    http = std::move(prepared.http);
    // The keys are views into the text of NetWorkEndpoints, not copies. If two endpoints shared a
    // path, emplace would keep the first.
    for (const NetWorkEndpoint& endpoint : NetWorkEndpoints)
        paths.emplace(endpoint.path, static_cast<int>(endpoint.type));
    if (options.patchFolder) patchFolder.emplace(*options.patchFolder);
    // Has to stay last: Handle reads `paths` and `patchFolder` without a lock, which works because
    // both are filled before the first request and not changed afterwards.
    http->Serve();
}

GameServer::Prepared GameServer::Prepare() {
    // A table fault leaves through the future and surfaces at get(), and no listener is attempted
    // then.
    Prepared made{GameTables::Load(options.tablesFolder), nullptr, nullptr};
    HttpServer::Settings settings;
    settings.host = options.host;
    settings.port = options.port;
    settings.requestDeadline = options.requestDeadlineSeconds;
    settings.connectionsPerAddress = options.connectionsPerAddress;
    settings.threads = options.threads;
    // Without this a request could enter Handle while the database and the services are still
    // being constructed.
    settings.held = true;
    try {
        made.http =
            std::make_unique<HttpServer>(settings, [this](const HttpExchange& exchange) { return Handle(exchange); });
    } catch (...) {
        // Reported once the database has opened: its fault comes first, as when it opened first.
        made.listenerFault = std::current_exception();
    }
    return made;
}

// On success the future is left untouched, because its result can be taken only once and
// `prepared` takes it next.
Database GameServer::OpenBeside(std::future<Prepared>& loading, const std::filesystem::path& dataFolder) {
    try {
        return Database(DatabaseFile(dataFolder));
    } catch (...) {
        // A broken table is the fault to report, as when the tables were read first; otherwise the
        // database's own (a listener already made stops unanswered). Either way the loading thread
        // has ended before the constructor leaves.
        loading.get();
        throw;
    }
}

GameServer::~GameServer() {
    http.reset();
}

// Uses the listener's port and not options.port, which may be 0 when the system picks one.
std::string GameServer::BaseUrl() const {
    return "http://" + options.host + ":" + std::to_string(port());
}

GameServer::Statistics GameServer::Stats() const {
    return Statistics{requests.load(), handlingMicroseconds.load()};
}

HttpAnswer GameServer::Handle(const HttpExchange& exchange) {
    const auto start = std::chrono::steady_clock::now();
    std::string_view endpointName = "no endpoint";
    HttpAnswer answer = Dispatch(exchange, endpointName);
    const auto spent =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    // Refused and failed requests count too, since Dispatch answers them with an envelope.
    requests.fetch_add(1);
    handlingMicroseconds.fetch_add(spent);
    if (options.logRequests)
        engine::Debug::Log("[GameServer] " + std::string(endpointName) + " " + std::to_string(answer.status) + " in " +
                           std::to_string(spent) + " us");
    return answer;
}

HttpAnswer GameServer::Dispatch(const HttpExchange& exchange, std::string_view& endpointName) {
    if (exchange.conflictingLengths) {
        engine::Debug::LogWarning("[GameServer] refused a request with two different Content-Length headers");
        return Envelope(Refusal::Malformed);
    }
    // Patch files are answered ahead of the path lookup, so Dispatch leases no connection for
    // them.
    if (patchFolder && PatchFolder::Serves(exchange.path)) {
        endpointName = "patch file";
        return patchFolder->Answer(exchange, BaseUrl());
    }
    try {
        const auto found = paths.find(exchange.path);
        if (found == paths.end()) throw Refusal("no endpoint has the path " + Refusal::Quote(exchange.path));
        // One number indexes both tables, so both must keep the order of the type values.
        const NetWorkEndpoint& endpoint = NetWorkEndpoints[static_cast<std::size_t>(found->second)];
        const EndpointHandlerRow& row = EndpointHandlers[static_cast<std::size_t>(found->second)];
        endpointName = NetWorkURLTypeName(endpoint.type);
        // The sender chooses the method; the table's method is only what the game's senders use.
        if (exchange.method != "GET" && exchange.method != "POST")
            throw Refusal("the method " + Refusal::Quote(exchange.method) + " is not served");
        if (exchange.bodyTooLarge) throw Refusal("the body is too large");
        // The body is checked before a connection is leased, so a malformed one never occupies the
        // database.
        const RequestBody body = RequestBody::Read(endpoint, exchange.body);

        // Declared before the transaction, so on every way out the transaction ends before the
        // connection is given back.
        Database::Lease connection = database.Acquire();
        SqlTransaction transaction(*connection, row.mode);
        EndpointContext context{*connection, services, body, 0, clock.UtcNow(), 0};
        context.today = clock.Day(context.now);
        if (endpoint.needAuthorization) {
            if (!exchange.authorization || exchange.authorization->empty() ||
                exchange.authorization->size() > TokenBytes)
                throw Refusal("the request carries no login token");
            const std::optional<std::int64_t> account = Accounts::FindByToken(*connection, *exchange.authorization);
            if (!account) throw Refusal("the login token is unknown");
            context.account = *account;
        }
        const nlohmann::json reply = row.handler(context);
        transaction.Commit();
        // Reached only once Commit has returned, so a client never hears success for changes that
        // failed to commit.
        return Envelope(Success, &reply);
    } catch (const Refusal& refusal) {
        engine::Debug::LogWarning("[GameServer] " + std::string(endpointName) + " refused: " + refusal.what());
        return Envelope(refusal.status);
    } catch (const std::exception& e) {
        engine::Debug::LogError("[GameServer] " + std::string(endpointName) + " failed: " + e.what());
        return Envelope(ServerError);
    }
}

void GameServer::SetMailbox(std::string_view token, std::span<const Mailbox::Letter> letters) {
    Database::Lease connection = database.Acquire();
    SqlTransaction transaction(*connection, SqlTransaction::Mode::Write);
    const std::optional<std::int64_t> account = Accounts::FindByToken(*connection, token);
    if (!account) throw std::invalid_argument("SetMailbox: no account holds the login token");
    // The context holds a reference to a body; with no request there is none, so this empty one
    // stands in and must outlive the context.
    const RequestBody noBody;
    EndpointContext context{*connection, services, noBody, *account, clock.UtcNow(), 0};
    context.today = clock.Day(context.now);
    Mailbox::Replace(context, letters);
    transaction.Commit();
}

} // namespace gameserver
