// Any bytes open as a bundle or fail with a message naming the source; an opened bundle's assets
// lie inside its bytes, and loading each as every type returns an asset or none without fault.
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/AssetBundleManifest.h"
#include "engine/io/TextAsset.h"
#include "engine/render/Sprite.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetEcho(false);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::Result<engine::BundleLayout> layout = engine::AssetBundleFormat::Parse(bytes, "fuzz.bundle");
    if (!layout) {
        if (layout.Error().find("fuzz.bundle") == std::string::npos) std::abort();
        return 0;
    }
    for (const engine::BundleAssetEntry& asset : layout.Value().assets)
        if (layout.Value().dataStart + asset.offset + asset.size > size) std::abort();
    auto bundle = engine::AssetBundle::LoadFromMemory(bytes, "fuzz.bundle");
    if (!bundle) std::abort();
    for (const std::string& name : bundle->GetAllAssetNames()) {
        bundle->LoadAsset<engine::TextAsset>(name);
        bundle->LoadAsset<engine::Sprite>(name);
        bundle->LoadAsset<engine::AudioClip>(name);
        if (auto manifest = bundle->LoadAsset<engine::AssetBundleManifest>(name))
            for (const std::string& each : manifest->GetAllAssetBundles())
                manifest->GetAllDependencies(each);
    }
    bundle->Unload(true);
    return 0;
}
