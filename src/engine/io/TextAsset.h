#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A packaged text or binary file: `bytes` as stored, `text` the same without a UTF-8
// byte-order mark.
struct TextAsset {
    std::string name;
    std::string text;
    std::vector<std::uint8_t> bytes;

    // The file extensions read as text assets.
    static const std::vector<std::string>& Extensions() {
        static const std::vector<std::string> extensions{"txt", "json", "xml", "bytes", "csv",
                                                         "html", "htm", "yaml", "fnt"};
        return extensions;
    }

    static TextAsset FromBytes(std::string name, std::string_view content) {
        constexpr std::string_view bom = "\xEF\xBB\xBF";
        TextAsset asset{std::move(name), {}, std::vector<std::uint8_t>(content.begin(), content.end())};
        if (content.substr(0, bom.size()) == bom) content.remove_prefix(bom.size());
        asset.text = std::string(content);
        return asset;
    }
};

} // namespace engine
