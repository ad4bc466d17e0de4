#pragma once

#include "gameserver/HttpServer.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace gameserver {

// A patch folder made by the bundle builder, served with plain GETs under "/patch/": the deploy
// data, each version's patch data and its bundles, each file's bytes as they are. The deploy data
// names each channel at this server ("<base URL>/patch/<channel>"), since the server's port is only
// known once it listens. A path that is missing, leads outside the folder (a ".." or "." segment,
// an empty one, a backslash, a link out of it) or is asked for by another method than GET is
// answered 404 and logged.
class PatchFolder {
public:
    static constexpr std::string_view Prefix = "/patch/";

    explicit PatchFolder(std::filesystem::path folder);

    static bool Serves(std::string_view path) { return path.starts_with(Prefix); }
    // The answer to a request for a path under the prefix; `baseUrl` is this server's address.
    HttpAnswer Answer(const HttpExchange& exchange, const std::string& baseUrl) const;

private:
    HttpAnswer DeployData(const std::string& text, const std::string& baseUrl) const;

    std::filesystem::path folder;
};

} // namespace gameserver
