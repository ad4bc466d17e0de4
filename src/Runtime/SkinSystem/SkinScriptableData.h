#pragma once

#include "engine/core/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace KesUtil::SkinSystem {

// One named colour of a skin.
struct SkinColor {
    std::string Name;
    engine::Color Color = engine::Color::white;
};

// A skin's colour table: a data asset at "<skin path>/<skin name>/SkinData" in the packaged
// resources, a JSON file {"Colors": [{"Name": "Back", "Color": {"r": 1, "g": 0.5, "b": 0, "a": 1}}]}
// (a missing "a" is 1).
class SkinScriptableData {
public:
    // The colour of the first entry with the name; white, and the error "not found color " + the
    // name, when there is none.
    engine::Color GetColor(const std::string& partsName) const;

    // Makes the resources read skin assets; called before the first load.
    static void RegisterAsset();

    std::vector<SkinColor> Colors;
};

void from_json(const nlohmann::json& json, SkinScriptableData& data);

} // namespace KesUtil::SkinSystem
