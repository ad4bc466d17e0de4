/*
 * Builds and reads the bundle container. Write puts a header and a JSON manifest in front of the
 * joined asset bytes; Parse goes the other way but copies no asset bytes, giving only names, kinds
 * and checked positions. Both sides take the manifest's kind names from one table, which also maps
 * file extensions to kinds, so a new kind needs a row there.
 */
#include "engine/io/AssetBundleFormat.h"

#include "engine/formats/Json.h"
#include "engine/io/TextAsset.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace engine {
namespace {

// `name` is the spelling stored in manifests, so changing it makes existing bundles unreadable.
// Extensions are compared in lower case, without the dot.
struct KindRow {
    BundleAssetKind kind;
    const char* name;
    std::vector<std::string> extensions;
};

// Text takes every extension that Resources reads as a text asset.
const std::array<KindRow, 6> Kinds = {{
    {BundleAssetKind::Text, "text", TextAsset::Extensions()},
    {BundleAssetKind::Sprite, "sprite", {"png"}},
    {BundleAssetKind::Audio, "audio", {"wav", "ogg"}},
    {BundleAssetKind::Manifest, "manifest", {"manifest"}},
    {BundleAssetKind::Scene, "scene", {"scene"}},
    {BundleAssetKind::Template, "template", {"prefab"}},
}};

void PutLittle32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// The caller makes sure that four bytes exist at `at`. It starts from the highest byte, so 2C 01
// 00 00 gives 300; the unsigned char cast keeps a byte such as 0x80 from being sign-extended over
// the others.
std::uint32_t GetLittle32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

Result<BundleLayout> Fail(std::string_view source, const std::string& what) {
    return Result<BundleLayout>::Failure("Asset bundle " + std::string(source) + ": " + what);
}

// Throws JsonError for a null element, which Parse turns into a failure that names the bundle.
std::vector<std::string> Strings(const Json& array, std::string_view what) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < array.Size(); ++i) {
        std::optional<std::string> text = array.At(i).AsString(what);
        if (!text) throw JsonError(std::string(what) + " holds a null");
        out.push_back(std::move(*text));
    }
    return out;
}

} // namespace

const char* BundleAssetKindName(BundleAssetKind kind) {
    for (const KindRow& row : Kinds)
        if (row.kind == kind) return row.name;
    return "unknown";
}

// Matches the exact spelling, unlike KindForExtension, which ignores case.
std::optional<BundleAssetKind> ParseBundleAssetKind(std::string_view name) {
    for (const KindRow& row : Kinds)
        if (name == row.name) return row.kind;
    return std::nullopt;
}

std::optional<BundleAssetKind> AssetBundleFormat::KindForExtension(std::string_view extension) {
    std::string lower(extension);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const KindRow& row : Kinds)
        for (const std::string& known : row.extensions)
            if (lower == known) return row.kind;
    return std::nullopt;
}

// Offsets are running sums of the sizes: assets of 5 and 3 bytes get offsets 0 and 5. They hold
// only while the bytes are appended in the same order as the entries. Paths are not checked for
// duplicates here; Parse refuses such a bundle.
std::string AssetBundleFormat::Write(std::string_view name, const std::vector<std::string>& dependencies,
                                     const std::vector<Asset>& assets) {
    nlohmann::json entries = nlohmann::json::array();
    std::uint64_t offset = 0;
    for (const Asset& asset : assets) {
        entries.push_back({{"path", asset.path},
                           {"kind", BundleAssetKindName(asset.kind)},
                           {"offset", offset},
                           {"size", asset.bytes.size()}});
        offset += asset.bytes.size();
    }
    const std::string manifest =
        nlohmann::json{{"name", name}, {"dependencies", dependencies}, {"assets", entries}}.dump(2);
    std::string out(Magic);
    PutLittle32(out, Version);
    PutLittle32(out, static_cast<std::uint32_t>(manifest.size()));
    out += manifest;
    for (const Asset& asset : assets)
        out += asset.bytes;
    return out;
}

Result<BundleLayout> AssetBundleFormat::Parse(std::string_view bytes, std::string_view source) {
    // The size test comes first, so the fixed reads at bytes 4 and 8 stay inside the data.
    if (bytes.size() < HeaderSize || bytes.substr(0, Magic.size()) != Magic)
        return Fail(source, "not an asset bundle (no \"VBND\" header)");
    if (std::uint32_t version = GetLittle32(bytes, 4); version != Version)
        return Fail(source, "format version " + std::to_string(version) + ", this build reads version " +
                                std::to_string(Version));
    const std::uint64_t manifestSize = GetLittle32(bytes, 8);
    // Subtracting cannot wrap, since at least HeaderSize bytes exist. In a 300-byte bundle a
    // manifest of 288 bytes still fits, with an empty data section, and 289 fails.
    if (manifestSize > bytes.size() - HeaderSize)
        return Fail(source, "the manifest of " + std::to_string(manifestSize) + " bytes runs past the end of the file");
    Result<Json> parsed = Json::Parse(bytes.substr(HeaderSize, manifestSize));
    if (!parsed) return Fail(source, "the manifest is not JSON: " + parsed.Error());

    BundleLayout layout;
    layout.dataStart = HeaderSize + manifestSize;
    const std::uint64_t dataSize = bytes.size() - layout.dataStart;
    // A JsonError thrown in this block, for instance by Strings, ends as a failure result, so it
    // does not reach the caller as an exception.
    try {
        const Json& manifest = parsed.Value();
        std::optional<std::string> name = manifest.GetString("name");
        if (!name) return Fail(source, "the manifest names no bundle");
        layout.name = std::move(*name);
        layout.dependencies = Strings(manifest.GetArray("dependencies"), "dependencies");
        const Json assets = manifest.GetArray("assets");
        std::set<std::string> seen;
        for (std::size_t i = 0; i < assets.Size(); ++i) {
            const Json entry = assets.At(i);
            BundleAssetEntry asset;
            std::optional<std::string> path = entry.GetString("path");
            std::optional<std::string> kind = entry.GetString("kind");
            if (!path || path->empty()) return Fail(source, "asset " + std::to_string(i) + " has no path");
            // A missing kind is refused in the same way as an unknown one.
            std::optional<BundleAssetKind> known = kind ? ParseBundleAssetKind(*kind) : std::nullopt;
            if (!known) return Fail(source, "asset '" + *path + "' has the unknown kind '" + kind.value_or("") + "'");
            const std::int64_t offset = entry.GetLong("offset"), size = entry.GetLong("size");
            // Signs are tested before the casts, and the offset before it is subtracted, so
            // nothing wraps as offset + size could. With 188 data bytes, offset 180 allows size 8
            // but not 9, and offset 188 allows only size 0. Entries may overlap or leave gaps.
            if (offset < 0 || size < 0 || static_cast<std::uint64_t>(offset) > dataSize ||
                static_cast<std::uint64_t>(size) > dataSize - static_cast<std::uint64_t>(offset))
                return Fail(source, "asset '" + *path + "' lies outside the data section");
            // AssetBundle caches loaded objects by path, so two entries with one path would share
            // a cache slot.
            if (!seen.insert(*path).second) return Fail(source, "asset '" + *path + "' is listed twice");
            asset.path = std::move(*path);
            asset.kind = *known;
            asset.offset = static_cast<std::uint64_t>(offset);
            asset.size = static_cast<std::uint64_t>(size);
            layout.assets.push_back(std::move(asset));
        }
    } catch (const JsonError& e) {
        return Fail(source, std::string("the manifest does not fit the format: ") + e.what());
    }
    return Result<BundleLayout>::Success(std::move(layout));
}

} // namespace engine
