/*
 * Opens a bundle from a file or from memory and decodes its assets on demand. LoadFromFile hands
 * the bytes from the offset on to LoadFromMemory, which keeps them with the layout that
 * AssetBundleFormat::Parse found. A load looks the name up in that layout, picks the rule for the
 * asset's kind, decodes a copy of the asset's bytes and caches the result by asset path. The mutex
 * guards the bytes and the cache, which Unload clears; the layout does not change after
 * construction, so name queries read it without the lock.
 */
#include "engine/io/AssetBundle.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/io/AssetBundleManifest.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <functional>
#include <span>

namespace engine {
namespace {

using Bytes = std::shared_ptr<const std::string>;

std::span<const std::uint8_t> Span(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Sprites and clips keep their own copy of the file, so they outlive the bundle's bytes.
template <class T> std::shared_ptr<void> InMemory(std::shared_ptr<T> asset, Bytes file, const std::string& source) {
    // A decoder's null passes through, so LoadErased caches nothing and the next load tries again.
    if (!asset) return nullptr;
    asset->data = std::move(file);
    asset->path = source;
    return asset;
}

// Ties a kind to the one type it loads as. `decode` may give null; `release` casts the untyped
// pointer back, so it must get an asset made by the same rule.
struct KindRule {
    BundleAssetKind kind;
    std::type_index type;
    // The asset from its file's bytes; `name` is its file name without extension.
    std::function<std::shared_ptr<void>(Bytes file, std::string name, const std::string& source)> decode;
    // Empties a loaded asset, as destroying it would.
    std::function<void(void* asset)> release;
};

// The builder a template asset names: its bytes, without surrounding white space.
std::shared_ptr<void> RegisteredTemplate(std::string path, const std::string& source) {
    // A final line break does not spoil the lookup: "ui/menu\n" becomes "ui/menu". The cast is
    // needed because isspace is undefined for negative characters.
    while (!path.empty() && std::isspace(static_cast<unsigned char>(path.back())))
        path.pop_back();
    std::shared_ptr<Template> registered = path.empty() ? nullptr : Resources::Load<Template>(path);
    if (!registered || !*registered) {
        Debug::LogError("Asset bundle " + source + " names the template '" + path +
                        "', which this program has not registered");
        return nullptr;
    }
    // A copy, because release sets the loaded Template to nullptr, and that must not wipe out the
    // registered builder.
    return std::make_shared<Template>(*registered);
}

// Scene has no row, so RuleFor gives null for it and both load paths refuse it. The table is built
// on first use, once even when several threads arrive together.
const std::array<KindRule, 5>& Rules() {
    static const std::array<KindRule, 5> rules = {{
        {BundleAssetKind::Text, typeid(TextAsset),
         [](Bytes file, std::string name, const std::string&) -> std::shared_ptr<void> {
             return std::make_shared<TextAsset>(TextAsset::FromBytes(std::move(name), *file));
         },
         [](void* asset) {
             auto* text = static_cast<TextAsset*>(asset);
             text->text.clear();
             text->bytes.clear();
         }},
        {BundleAssetKind::Sprite, typeid(Sprite),
         [](Bytes file, std::string name, const std::string& source) {
             return InMemory(Sprite::FromPng(Span(*file), std::move(name), source), file, source);
         },
         [](void* asset) { static_cast<Sprite*>(asset)->data.reset(); }},
        {BundleAssetKind::Audio, typeid(AudioClip),
         [](Bytes file, std::string name, const std::string& source) {
             return InMemory(AudioClip::FromFile(Span(*file), std::move(name), source), file, source);
         },
         [](void* asset) { static_cast<AudioClip*>(asset)->data.reset(); }},
        {BundleAssetKind::Manifest, typeid(AssetBundleManifest),
         [](Bytes file, std::string, const std::string& source) -> std::shared_ptr<void> {
             return AssetBundleManifest::FromJson(*file, source);
         },
         [](void* asset) { *static_cast<AssetBundleManifest*>(asset) = AssetBundleManifest{}; }},
        {BundleAssetKind::Template, typeid(Template),
         [](Bytes file, std::string, const std::string& source) { return RegisteredTemplate(*file, source); },
         [](void* asset) { *static_cast<Template*>(asset) = nullptr; }},
    }};
    return rules;
}

const KindRule* RuleFor(BundleAssetKind kind) {
    for (const KindRule& rule : Rules())
        if (rule.kind == kind) return &rule;
    return nullptr;
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// "Assets/Sound/Hello.wav": the path without extension and the file name without extension.
std::string_view WithoutExtension(std::string_view path) {
    // A dot counts only after the last slash: "a.b/hello" stays whole, while "a/hello.min.wav"
    // becomes "a/hello.min". The result is a view into `path`, which must outlive it.
    const auto dot = path.rfind('.'), slash = path.rfind('/');
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash) ? path.substr(0, dot)
                                                                                             : path;
}

std::string_view FileStem(std::string_view path) {
    std::string_view stem = WithoutExtension(path);
    const auto slash = stem.rfind('/');
    return slash == std::string_view::npos ? stem : stem.substr(slash + 1);
}

} // namespace

AssetBundle::AssetBundle(std::string content, BundleLayout layout, std::string source)
    : bytes(std::make_shared<const std::string>(std::move(content))), layout(std::move(layout)),
      source(std::move(source)) {}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string content, std::string source) {
    Result<BundleLayout> parsed = AssetBundleFormat::Parse(content, source);
    if (!parsed) {
        Debug::LogError(parsed.Error());
        return nullptr;
    }
    return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(content), std::move(parsed).Value(), source));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path, std::uint64_t offset) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Asset bundle " + path.string() + " cannot be opened");
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, so the sign is tested before the cast. An offset equal to the
    // size passes and leaves empty content, which Parse then rejects for its missing header.
    if (size < 0 || offset > static_cast<std::uint64_t>(size)) {
        Debug::LogError("Asset bundle " + path.string() + ": the offset " + std::to_string(offset) +
                        " lies past the end of the file");
        return nullptr;
    }
    std::string content(static_cast<std::size_t>(static_cast<std::uint64_t>(size) - offset), '\0');
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(content.data(), static_cast<std::streamsize>(content.size()))) {
        Debug::LogError("Asset bundle " + path.string() + " cannot be read");
        return nullptr;
    }
    return LoadFromMemory(std::move(content), path.string());
}

bool AssetBundle::isStreamedSceneAssetBundle() const {
    // all_of is true for an empty list, so a bundle without assets has to be ruled out first.
    return !layout.assets.empty() && std::all_of(layout.assets.begin(), layout.assets.end(), [](const auto& asset) {
        return asset.kind == BundleAssetKind::Scene;
    });
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const BundleAssetEntry& asset : layout.assets)
        if (asset.kind != BundleAssetKind::Scene) names.push_back(asset.path);
    return names;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> paths;
    for (const BundleAssetEntry& asset : layout.assets)
        if (asset.kind == BundleAssetKind::Scene) paths.push_back(asset.path);
    return paths;
}

bool AssetBundle::Contains(std::string_view name) const {
    return Find(name) != nullptr;
}

// The first entry in manifest order that matches in one of the three forms wins, whatever its
// kind. With "a/hello.png" listed before "b/hello.wav", "hello" means the sprite, so loading it as
// an AudioClip gives none; "b/hello" reaches the clip.
const BundleAssetEntry* AssetBundle::Find(std::string_view name) const {
    for (const BundleAssetEntry& asset : layout.assets)
        if (SameText(name, asset.path) || SameText(name, WithoutExtension(asset.path)) ||
            SameText(name, FileStem(asset.path)))
            return &asset;
    return nullptr;
}

std::shared_ptr<void> AssetBundle::LoadErased(std::type_index type, std::string_view name) {
    std::lock_guard lock(mutex);
    const BundleAssetEntry* asset = Find(name);
    const KindRule* rule = asset ? RuleFor(asset->kind) : nullptr;
    // Null bytes mean that Unload has run. The type must match exactly, since LoadAsset casts the
    // untyped pointer without a further check.
    if (!bytes || !rule || rule->type != type) return nullptr;
    // The key is the path from the manifest, so "hello" and "Assets/Sound/Hello.wav" share one
    // object.
    if (auto hit = loaded.find(asset->path); hit != loaded.end()) return hit->second.asset;
    // Parse has checked that this range lies inside the bytes: with dataStart 112 and offset 5,
    // the copy starts at byte 117.
    auto file = std::make_shared<const std::string>(bytes->substr(
        static_cast<std::size_t>(layout.dataStart + asset->offset), static_cast<std::size_t>(asset->size)));
    std::shared_ptr<void> made =
        rule->decode(std::move(file), std::string(FileStem(asset->path)), source + ":" + asset->path);
    if (made) loaded.emplace(asset->path, Loaded{asset->kind, made});
    return made;
}

AnyAsset AssetBundle::LoadAnyAsset(std::string_view name) {
    const KindRule* rule = nullptr;
    {
        // The lock ends with this block because LoadErased takes the same non-recursive mutex. If
        // Unload runs in between, LoadErased gives null and the result is an empty AnyAsset.
        std::lock_guard lock(mutex);
        const BundleAssetEntry* asset = Find(name);
        rule = asset ? RuleFor(asset->kind) : nullptr;
    }
    if (!rule) return {};
    std::shared_ptr<void> object = LoadErased(rule->type, name);
    return object ? AnyAsset{std::move(object), rule->type} : AnyAsset{};
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    std::map<std::string, Loaded> released;
    {
        std::lock_guard lock(mutex);
        bytes.reset();
        // Swapping the cache out lets the assets be released without holding the lock. It also
        // means that a later Unload(true) no longer reaches assets loaded before an Unload(false).
        released.swap(loaded);
    }
    if (!unloadAllLoadedObjects) return;
    // RuleFor cannot give null here, because an entry enters the cache only through its kind's
    // rule. Callers still holding the object see it emptied.
    for (auto& [path, entry] : released)
        RuleFor(entry.kind)->release(entry.asset.get());
}

bool AssetBundle::isLoaded() const {
    std::lock_guard lock(mutex);
    return bytes != nullptr;
}

} // namespace engine
