/*
 * Turns a request path into a file's bytes in three stages: the text of the path is checked, then
 * the resolved location, then the file is read. The order matters, since the first check sees only
 * names and the second also sees where links lead. The deploy data is the one file rewritten on
 * its way out.
 */
#include "gameserver/PatchFolder.h"

#include "VestaPatch/DeployData.h"
#include "VestaPatch/RecordFile.h"
#include "VestaPatch/VestaPatchConst.h"
#include "engine/core/Debug.h"
#include "engine/io/AtomicFile.h"
#include "gameserver/Refusal.h"

#include <optional>
#include <system_error>

namespace gameserver {

namespace {

namespace patch = Orin::VestaPatch;

constexpr int NotFound = 404;

// The path below the folder, when every segment is a plain name.
std::optional<std::filesystem::path> Relative(std::string_view path) {
    std::filesystem::path relative;
    // The <= lets an empty last segment be seen: "a/b/" ends with start equal to the size, yields
    // an empty segment and is refused, as is an empty path.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        // The explicit length 2 keeps the NUL in the searched set; as a plain C string the literal
        // would end at the backslash.
        if (segment.empty() || segment == "." || segment == ".." ||
            segment.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
            return std::nullopt;
        relative /= std::string(segment);
        start = end + 1;
    }
    return relative;
}

HttpAnswer Missing(const std::string& path, const char* why) {
    engine::Debug::LogWarning("[GameServer] patch file " + Refusal::Quote(path) + " " + why);
    return HttpAnswer{NotFound, {}, "text/plain"};
}

} // namespace

PatchFolder::PatchFolder(std::filesystem::path given) {
    std::error_code error;
    // Resolved once here because Answer compares resolved files with it: a folder reached through
    // a link would otherwise seem to lie elsewhere than its own files. If resolving fails, the
    // path is kept as given.
    folder = std::filesystem::weakly_canonical(given, error);
    if (error) folder = std::move(given);
}

HttpAnswer PatchFolder::Answer(const HttpExchange& exchange, const std::string& baseUrl) const {
    if (exchange.method != "GET") return Missing(exchange.path, "is only served to GET");
    // Needs a path for which Serves is true: the prefix is cut off by length alone, and substr
    // throws on a shorter path.
    const std::optional<std::filesystem::path> relative =
        Relative(std::string_view(exchange.path).substr(Prefix.size()));
    if (!relative) return Missing(exchange.path, "is no path inside the patch folder");
    std::error_code error;
    // Resolved, links included, so that no link inside the folder serves a file outside it.
    const std::filesystem::path file = std::filesystem::weakly_canonical(folder / *relative, error);
    // A file inside gives a path such as "v1/a", one outside starts with "..". The empty case is
    // tested first because the first element is read next.
    const std::filesystem::path inside = file.lexically_relative(folder);
    if (error || inside.empty() || *inside.begin() == "..")
        return Missing(exchange.path, "leads outside the patch folder");
    if (!std::filesystem::is_regular_file(file, error)) return Missing(exchange.path, "does not exist");
    std::optional<std::string> bytes = engine::AtomicFile::Read(file);
    if (!bytes) return Missing(exchange.path, "cannot be read");
    // Compares the whole relative path, so a file of the same name in a subfolder goes out
    // unchanged.
    if (relative->generic_string() == patch::VestaPatchConst::DEPLOY_DATA_FILE_NAME) return DeployData(*bytes, baseUrl);
    return HttpAnswer{200, std::move(*bytes), "application/octet-stream"};
}

HttpAnswer PatchFolder::DeployData(const std::string& text, const std::string& baseUrl) const {
    const std::string source = (folder / patch::VestaPatchConst::DEPLOY_DATA_FILE_NAME).string();
    std::optional<patch::DeployData> deploy = patch::RecordFile::FromXml<patch::DeployData>(text, source);
    if (!deploy) return Missing(std::string(Prefix) + "DeployData", "is no deploy data");
    // Replaces whatever URL the file held. A channel without a name gets the bare prefix.
    for (patch::ChannelData& channel : deploy->Channels)
        channel.URL = baseUrl + std::string(Prefix) + channel.Name.value_or("");
    return HttpAnswer{200, patch::RecordFile::ToXml(*deploy), "application/xml"};
}

} // namespace gameserver
