/*
 * Turns a folder of assets into one version of a patch: a bundle per asset, a manifest bundle with
 * their dependencies, and the patch data listing them all. Input is checked and the bundles are
 * made in memory before the first write, so bad input leaves the output untouched. Bundles
 * unchanged since the previous version keep their old version number and are not written again.
 * The deploy data, which points the channel at the new version, is written last, after everything
 * it refers to.
 */
#include "VestaPatch/BundleBuilder.h"

#include "VestaPatch/BundleHash.h"
#include "VestaPatch/DefaultPathConverter.h"
#include "VestaPatch/DeployData.h"
#include "VestaPatch/RecordFile.h"
#include "VestaPatch/VestaPatchConst.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "engine/io/AssetBundleFormat.h"
#include "engine/io/AssetBundleManifest.h"
#include "engine/io/AtomicFile.h"

#include <algorithm>
#include <charconv>

namespace Orin::VestaPatch {

namespace {

using Outcome = engine::Result<PatchData>;

Outcome Fail(const std::string& what) {
    return Outcome::Failure("Bundle builder: " + what);
}

struct Asset {
    std::string path; // below the source folder, "/"-separated
    engine::BundleAssetKind kind;
    std::filesystem::path file;
};

// A name that is one folder of the patch folder.
bool IsFolderName(std::string_view name) {
    // Channel and build become parts of the output path, so a name such as "..", "a/b" or "C:"
    // that could lead elsewhere is refused.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

// The patch data of the highest version of the build below `version`, if any.
std::optional<PatchData> EarlierVersion(const std::filesystem::path& buildFolder, int version) {
    // A build folder that does not exist yet sets the error, so the loop is skipped and there is
    // no earlier version.
    std::error_code error;
    int best = 0;
    for (auto it = std::filesystem::directory_iterator(buildFolder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        int number = 0;
        auto [end, fault] = std::from_chars(name.data(), name.data() + name.size(), number);
        // The whole name must be a number: "12" counts, "12a" does not. Numbers are compared, not
        // text, so 10 beats 9. A folder without patch data is passed over.
        if (fault == std::errc() && end == name.data() + name.size() && number < version && number > best &&
            std::filesystem::is_regular_file(it->path() / VestaPatchConst::PATCH_DATA_FILE_NAME, error))
            best = number;
    }
    // 0 can stand for none found because versions start at 1.
    if (best == 0) return std::nullopt;
    return RecordFile::Load<PatchData>(buildFolder / std::to_string(best) / VestaPatchConst::PATCH_DATA_FILE_NAME);
}

bool WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    // The error is tested rather than the return value, which is also false when the folder
    // already exists.
    std::filesystem::create_directories(path.parent_path(), error);
    return !error && engine::AtomicFile::Write(path, bytes);
}

} // namespace

// Uses the converter that the load agent makes when the settings name DefaultPathConverter, so
// build and device agree on the names.
std::string BundleBuilder::BundleNameFor(std::string_view assetPath) {
    return DefaultPathConverter().GetAssetBundleName(std::string(assetPath));
}

// The order of the bundles matters; Build passes them in name order. Tab and newline keep the
// fields apart, so "a" with "bc" and "ab" with "c" give different lines. Versions and sizes are
// left out, so equal names and hashes give an equal result under another version number.
std::string BundleBuilder::SetHash(const std::vector<BundleData>& bundles) {
    std::string lines;
    for (const BundleData& bundle : bundles)
        lines += bundle.Name.value_or("") + "\t" + bundle.Hash.value_or("") + "\n";
    return BundleHash::Of(lines);
}

engine::Result<PatchData> BundleBuilder::Build(const Options& options) {
    if (!IsFolderName(options.channel) || !IsFolderName(options.build))
        return Fail("the channel and the build must be plain folder names");
    if (options.version < 1) return Fail("the version must be 1 or more");
    if (options.url.empty()) return Fail("the channel's address is missing");
    std::error_code error;
    if (!std::filesystem::is_directory(options.source, error))
        return Fail("there is no source folder " + options.source.string());

    // Every asset, by its bundle's name (so in name order).
    std::map<std::string, Asset> assets;
    for (auto it = std::filesystem::recursive_directory_iterator(options.source, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Folders are walked through but make no bundle, and files whose name starts with a dot
        // are skipped.
        if (!it->is_regular_file(error) || it->path().filename().string().starts_with(".")) continue;
        const std::string path = it->path().lexically_relative(options.source).generic_string();
        const std::string extension = it->path().extension().string();
        // The kind is looked up without the dot: "icon.png" asks for "png", a file without
        // extension for "".
        const auto kind = engine::AssetBundleFormat::KindForExtension(extension.empty() ? "" : extension.substr(1));
        // An unknown kind stops the build instead of leaving the file out unnoticed. Manifests are
        // refused because the build makes its own.
        if (!kind || *kind == engine::BundleAssetKind::Manifest)
            return Fail("'" + path + "' is of no asset kind a bundle holds");
        const std::string name = BundleNameFor(path);
        // The manifest's name is reserved, as its bundle is added to the same set of files further
        // down.
        if (!VestaPatchUtility::IsValidBundleName(name) || name == VestaPatchConst::ASSET_BUNDLE_MANIFEST_NAME)
            return Fail("'" + path + "' would be the bundle '" + name +
                        "': bundle names are \"/\"-separated segments of a-z, 0-9, '.', '_' and '-'");
        // Different paths can convert to one name. emplace keeps the first, so the message can
        // name both.
        if (auto [at, added] = assets.emplace(name, Asset{path, *kind, it->path()}); !added)
            return Fail("'" + path + "' and '" + at->second.path + "' would both be the bundle '" + name + "'");
    }
    // An error also ends the loop above, and a partly read folder must not pass for the full set
    // of assets.
    if (error) return Fail("cannot read " + options.source.string() + ": " + error.message());
    if (assets.empty()) return Fail(options.source.string() + " holds no assets");

    engine::AssetBundleManifest manifest;
    for (const auto& [name, asset] : assets) {
        auto listed = options.dependencies.find(name);
        std::vector<std::string> needs =
            listed == options.dependencies.end() ? std::vector<std::string>{} : listed->second;
        // A dependency must be another bundle of this same build; one that is absent or is the
        // bundle itself is refused.
        for (const std::string& dependency : needs)
            if (!assets.contains(dependency) || dependency == name)
                return Fail("the bundle '" + name + "' depends on '" + dependency +
                            "', which is no other bundle of the build");
        manifest.Add(name, std::move(needs));
    }
    // The loop above looks up assets only, so a misspelt name on the left side of a dependency is
    // found here.
    for (const auto& [name, needs] : options.dependencies)
        if (!assets.contains(name))
            return Fail("dependencies are given for '" + name + "', which is no bundle of the build");

    // Every asset is read and packed before anything is written, so an unreadable file fails the
    // build while the output is unchanged.
    std::map<std::string, std::string> files;
    for (const auto& [name, asset] : assets) {
        std::optional<std::string> bytes = engine::AtomicFile::Read(asset.file);
        if (!bytes) return Fail("cannot read " + asset.file.string());
        files.emplace(name, engine::AssetBundleFormat::Write(name, manifest.GetDirectDependencies(name),
                                                             {{asset.path, asset.kind, std::move(*bytes)}}));
    }
    const std::string manifestName(VestaPatchConst::ASSET_BUNDLE_MANIFEST_NAME);
    // From here the manifest is treated like any other bundle: it is hashed, compared with the
    // earlier version and listed in the patch data.
    files.emplace(manifestName,
                  engine::AssetBundleFormat::Write(manifestName, {},
                                                   {{std::string(engine::AssetBundleManifest::AssetName),
                                                     engine::BundleAssetKind::Manifest, manifest.ToJson()}}));

    const std::filesystem::path buildFolder = options.output / options.channel / options.build;
    const std::filesystem::path versionFolder = buildFolder / std::to_string(options.version);
    // The highest earlier version on disk, whichever version the deploy data names. Without one,
    // or when its record gives nothing, every bundle counts as new.
    const std::optional<PatchData> earlier = EarlierVersion(buildFolder, options.version);
    PatchData data;
    data.Build = options.build;
    for (const auto& [name, bytes] : files) {
        BundleData bundle{name, BundleHash::Of(bytes), static_cast<std::int64_t>(bytes.size()), options.version};
        if (const BundleData* before = earlier ? FindBundle(earlier->Bundles, name) : nullptr;
            before && before->Hash == bundle.Hash)
            bundle.Version = before->Version;
        // Still the new version means new or changed, so only those bundles are put into this
        // version's folder.
        if (bundle.Version == options.version && !WriteFile(versionFolder / name, bytes))
            return Fail("cannot write " + (versionFolder / name).string());
        data.Bundles.push_back(std::move(bundle));
    }
    data.Hash = SetHash(data.Bundles);
    // Written after the bundles: a first attempt at a version that stopped on a bundle has no
    // patch data, and EarlierVersion will not compare against it.
    const std::filesystem::path patchDataPath = versionFolder / VestaPatchConst::PATCH_DATA_FILE_NAME;
    if (!WriteFile(patchDataPath, RecordFile::ToXml(data))) return Fail("cannot write " + patchDataPath.string());

    const std::filesystem::path deployPath = VestaPatchUtility::GetDeployDataPath(options.output.string());
    DeployData deploy;
    // The existing file is read so that other channels keep their entries. One that cannot be read
    // fails the build, since writing a new one would lose them.
    if (std::filesystem::exists(deployPath, error)) {
        std::optional<DeployData> read = RecordFile::Load<DeployData>(deployPath);
        if (!read) return Fail(deployPath.string() + " is not a deploy data");
        deploy = std::move(*read);
    }
    auto channel = std::find_if(deploy.Channels.begin(), deploy.Channels.end(),
                                [&](const ChannelData& c) { return c.Name == options.channel; });
    if (channel == deploy.Channels.end()) {
        // The iterator is taken from insert because adding an element may move the vector's
        // storage.
        channel = deploy.Channels.insert(deploy.Channels.end(), ChannelData{});
        channel->Name = options.channel;
    }
    // A channel has one entry, so building an older version again points the channel back to it.
    channel->URL = options.url;
    channel->Build = options.build;
    channel->Version = options.version;
    if (!WriteFile(deployPath, RecordFile::ToXml(deploy))) return Fail("cannot write " + deployPath.string());
    return Outcome::Success(std::move(data));
}

} // namespace Orin::VestaPatch
