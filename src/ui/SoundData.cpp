/*
 * Turns the sound data JSON into lists of named clips. Load registers the asset type and asks the
 * resource system for the asset; from_json then has ReadList fetch the clip behind each path.
 */
#include "ui/SoundData.h"

#include "engine/core/Debug.h"
#include "engine/io/DataAsset.h"
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace {

std::vector<SoundInfo> ReadList(const nlohmann::json& json, const char* list) {
    std::vector<SoundInfo> infos;
    const auto found = json.find(list);
    if (found == json.end()) return infos;
    // Going through std::map yields the entries sorted by name, whatever their order in the JSON.
    for (const auto& [name, path] : found->get<std::map<std::string, std::string>>()) {
        std::shared_ptr<engine::AudioClip> clip = engine::Resources::Load<engine::AudioClip>(path);
        if (!clip) {
            engine::Debug::LogError("Sound data: the clip of \"" + name + "\" (" + path + ") does not load");
            continue;
        }
        infos.push_back({std::move(clip), name});
    }
    return infos;
}

} // namespace

void from_json(const nlohmann::json& json, SoundData& data) {
    data.back_Sound = ReadList(json, "bgm");
    data.effect_Sound = ReadList(json, "effect");
}

std::shared_ptr<SoundData> SoundData::Load(std::string_view path) {
    // The static initializer runs once, on the first call, so the type is registered before the
    // first load.
    static const bool registered = (engine::RegisterDataAsset<SoundData>(), true);
    (void)registered;
    return engine::Resources::Load<SoundData>(path);
}
