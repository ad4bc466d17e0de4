#pragma once

#include "VestaPatch/PatchData.h"
#include "engine/formats/Result.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Orin::VestaPatch {

// The build tool's work: a patch folder made from a folder of assets.
//
// Every file below the source folder is one asset, its path below the folder the asset path
// ("Assets/Patch_Bundle/Sound/Json/EventVoice.json"), and goes alone into a bundle named as the
// loader converts asset paths: without the extension, lower case
// ("assets/patch_bundle/sound/json/eventvoice"). The manifest bundle "AssetBundles" names every
// bundle's dependencies. The patch folder then holds
//   DeployData                                    the channels, this one set to the new version
//   <channel>/<build>/<version>/PatchData         the bundles of that version
//   <channel>/<build>/<version>/<bundle name>     the bundles that changed in that version
// A bundle whose hash is unchanged since the last earlier version of the build keeps that
// version's folder and is not written again.
class BundleBuilder {
public:
    struct Options {
        std::filesystem::path source;
        std::filesystem::path output;
        std::string channel;
        std::string build;
        int version = 1;
        // The channel's address as devices reach <output>/<channel>.
        std::string url;
        // Direct dependencies by bundle name; each must be a bundle of the build.
        std::map<std::string, std::vector<std::string>> dependencies;
    };

    // The patch data written, or what stopped the build (nothing of the version is written then
    // unless the failure was a write error, which names the file).
    static engine::Result<PatchData> Build(const Options& options);

    // "Assets/Sound/Hello.wav" -> "assets/sound/hello".
    static std::string BundleNameFor(std::string_view assetPath);
    // The patch data's Hash: the SHA-256 of "<name>\t<hash>\n" over its bundles in order.
    static std::string SetHash(const std::vector<BundleData>& bundles);
};

} // namespace Orin::VestaPatch
