/*
 * Runs a real game server inside a test process and talks to it over HTTP. One options builder
 * feeds the first start and each restart, so the data folder, clock, random source, patch folder
 * and last option change carry over from one server to the next. Requests narrow down to a single
 * path: a typed call is turned into method, path, body and token, sent as a raw request, and its
 * JSON envelope is unpacked into a reply.
 */
#include "TestServer.h"

#include "VestaPatch/BundleBuilder.h"
#include "VestaPatch/VestaPatchClient.h"
#include "engine/core/RandomGenerator.h"
#include "engine/net/HttpClient.h"
#include "network/NetWorkBodyBuilder.h"
#include "network/NetWorkEndpoints.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace gameserver::test {

// Without a source of its own, a test gets a generator seeded with 7, so runs draw the same
// numbers. Restarts share the object, so its sequence continues instead of beginning again.
TestServer::TestServer(std::shared_ptr<engine::IRandomSource> random)
    : scriptedClock(std::make_shared<engine::ScriptedClock>(Start())),
      random(random ? std::move(random) : std::make_shared<engine::RandomGenerator>(7)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gameserver-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the pattern holds the real folder name
    // only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    dataFolder = pattern;
    // Comes last because the options read the other members, the folder above all.
    running = std::make_unique<GameServer>(Options());
}

TestServer::~TestServer() {
    // The server must stop before its data folder is deleted beneath it.
    running.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

GameServerOptions TestServer::Options() const {
    GameServerOptions options;
    // Port 0 lets the system pick a free port, so an address taken before a restart is stale after
    // it.
    options.port = 0;
    options.dataFolder = dataFolder;
    options.clock = scriptedClock;
    options.localOffset = engine::TimeSpan(0);
    options.random = random;
    options.patchFolder = patchFolder;
    // Every client of a test comes from loopback, some tests with dozens at once.
    options.connectionsPerAddress = 1024;
    // Runs after the defaults, so a test's change can override any of them.
    if (changeOptions) changeOptions(options);
    return options;
}

void TestServer::RestartWith(std::function<void(GameServerOptions&)> change) {
    // Replaces the earlier change; two calls don't add up.
    changeOptions = std::move(change);
    Restart();
}

void TestServer::ServePatch(std::filesystem::path folder) {
    patchFolder = std::move(folder);
    Restart();
}

std::filesystem::path TestServer::ServeVoicePatch() {
    const std::filesystem::path folder = dataFolder / "patch";
    Orin::VestaPatch::BundleBuilder::Options options;
    options.source = std::filesystem::path(GAME_SOURCE_DATA_DIR) / "Patch";
    options.output = folder;
    options.channel = Orin::VestaPatch::VestaPatchClient::SoundChannel;
    options.build = "1.0.0";
    options.version = 1;
    options.url = "http://127.0.0.1/patch/" + options.channel;
    const engine::Result<Orin::VestaPatch::PatchData> built = Orin::VestaPatch::BundleBuilder::Build(options);
    // Thrown before the restart, so a failed build leaves the running server as it was.
    if (!built) throw std::runtime_error(built.Error());
    ServePatch(folder);
    return folder;
}

void TestServer::Restart() {
    // Assignment alone would construct the new server while the old one still held the same data
    // folder.
    running.reset();
    running = std::make_unique<GameServer>(Options());
}

TestServer::Reply TestServer::Raw(const std::string& method, const std::string& path, std::optional<std::string> body,
                                  std::optional<std::string> token) const {
    return RawAt(running->BaseUrl(), method, path, std::move(body), std::move(token));
}

TestServer::Reply TestServer::Call(NetWorkURLType type, std::vector<RequestValue> values,
                                   const std::string& token) const {
    return CallAt(running->BaseUrl(), type, std::move(values), token);
}

TestServer::Reply TestServer::RawAt(const std::string& baseUrl, const std::string& method, const std::string& path,
                                    std::optional<std::string> body, std::optional<std::string> token) {
    engine::HttpRequest request;
    request.method = method;
    request.url = baseUrl + path;
    request.headers.emplace_back("Content-Type", "application/json");
    if (token) request.headers.emplace_back("authorization", *token);
    request.body = std::move(body);
    const engine::HttpResponse response = engine::HttpClient::Fetch(request);
    Reply reply;
    reply.text = response.body;
    // An unfinished request keeps statusCode at -1, with whatever text arrived.
    if (!response.finished()) return reply;
    engine::Result<engine::Json> parsed = engine::Json::Parse(response.body);
    if (!parsed || !parsed.Value().IsObject() || !parsed.Value().Has("statusCode")) return reply;
    // This is the envelope's own code, not the HTTP status.
    reply.statusCode = parsed.Value().GetInt("statusCode");
    if (const std::optional<engine::Json> inner = parsed.Value().Get("body")) reply.body = *inner;
    return reply;
}

TestServer::Reply TestServer::CallAt(const std::string& baseUrl, NetWorkURLType type, std::vector<RequestValue> values,
                                     const std::string& token) {
    const NetWorkEndpoint& endpoint = *FindNetWorkEndpoint(type);
    const ServerJson json = NetWorkBodyBuilder::Build(type, values);
    std::optional<std::string> body;
    // An empty string from the builder means no body at all.
    if (!json.json.empty()) body = json.json;
    std::optional<std::string> authorization;
    if (json.need_Authorization) authorization = token;
    return RawAt(baseUrl, endpoint.method == HTTPMethods::GET ? "GET" : "POST", std::string(endpoint.path), body,
                 authorization);
}

std::string TestServer::Guest() const {
    const Reply reply = Call(NetWorkURLType::POST_GuestLogin);
    if (!reply.Ok()) throw std::runtime_error("the guest login failed: " + reply.text);
    return *reply.body.GetString("token");
}

} // namespace gameserver::test
