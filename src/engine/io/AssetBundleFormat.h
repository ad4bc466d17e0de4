#pragma once

#include "engine/formats/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What an asset of a bundle is, and so which type loads it. A template asset's bytes are the
// resource path of a template builder the program registered (Resources::Add<Template>): bundles
// carry data, never code, so a bundle names a builder the program already has.
enum class BundleAssetKind { Text, Sprite, Audio, Manifest, Scene, Template };

const char* BundleAssetKindName(BundleAssetKind kind);
std::optional<BundleAssetKind> ParseBundleAssetKind(std::string_view name);

// One asset as a bundle's manifest lists it: its asset path ("Assets/Sound/Hello.wav"), its kind
// and where its bytes lie in the data section.
struct BundleAssetEntry {
    std::string path;
    BundleAssetKind kind = BundleAssetKind::Text;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// What a bundle file's header and manifest say.
struct BundleLayout {
    std::string name;
    std::vector<std::string> dependencies;
    std::vector<BundleAssetEntry> assets;
    // Where the data section starts, counted from the bundle's first byte.
    std::uint64_t dataStart = 0;
};

// The asset bundle file:
//   bytes 0-3   the magic "VBND"
//   bytes 4-7   the format version, unsigned 32-bit little-endian (1)
//   bytes 8-11  N, the manifest's length in bytes, unsigned 32-bit little-endian
//   N bytes     the manifest, UTF-8 JSON:
//               {"name": bundle name, "dependencies": [bundle names],
//                "assets": [{"path": asset path,
//                            "kind": "text" | "sprite" | "audio" | "manifest" | "scene" | "template",
//                            "offset": from the data section's start, "size": bytes}]}
//   the rest    the data section: the assets' bytes (a scene asset has none)
// A bundle may start at a byte offset inside a larger file; every offset above counts from there.
class AssetBundleFormat {
public:
    static constexpr std::string_view Magic = "VBND";
    static constexpr std::uint32_t Version = 1;
    static constexpr std::size_t HeaderSize = 12;

    struct Asset {
        std::string path;
        BundleAssetKind kind = BundleAssetKind::Text;
        std::string bytes;
    };

    // A bundle file holding these assets in this order.
    static std::string Write(std::string_view name, const std::vector<std::string>& dependencies,
                             const std::vector<Asset>& assets);

    // The layout of a bundle's bytes; a failure says what is wrong (`source` names the bundle).
    // Every asset is checked to lie inside the bytes, and asset paths are unique.
    static Result<BundleLayout> Parse(std::string_view bytes, std::string_view source);

    // The kind a file of this extension (without the dot, any case) becomes in a bundle; none for
    // a file a bundle does not hold.
    static std::optional<BundleAssetKind> KindForExtension(std::string_view extension);
};

} // namespace engine
