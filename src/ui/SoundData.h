#pragma once

#include "ui/SoundInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string_view>
#include <vector>

// The named music and effect clips, a data asset: a JSON file whose "bgm" and "effect" objects map
// each name to a clip's resource path. The voice lists stay empty: voices come from the patch.
struct SoundData {
    static constexpr std::string_view DefaultPath = "Sounds/SoundData";

    std::vector<SoundInfo> back_Sound;
    std::vector<SoundInfo> effect_Sound;
    std::vector<SoundInfo> inGamevoice_Sound;
    std::vector<SoundInfo> eventvoice_Sound;

    // The asset at `path` (cached); none, logged, when it is missing or damaged. A clip that does
    // not load is left out, logged with its name.
    static std::shared_ptr<SoundData> Load(std::string_view path = DefaultPath);
};

void from_json(const nlohmann::json& json, SoundData& data);
