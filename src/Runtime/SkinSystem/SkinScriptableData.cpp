/*
 * Reads a skin's colour table from JSON and looks colours up by part name with a linear,
 * case-sensitive search.
 */
#include "Runtime/SkinSystem/SkinScriptableData.h"

#include "engine/core/Debug.h"
#include "engine/io/DataAsset.h"

#include <nlohmann/json.hpp>

namespace KesUtil::SkinSystem {

engine::Color SkinScriptableData::GetColor(const std::string& partsName) const {
    for (const SkinColor& entry : Colors)
        if (entry.Name == partsName) return entry.Color;
    engine::Debug::LogError("not found color " + partsName);
    return engine::Color::white;
}

void SkinScriptableData::RegisterAsset() {
    // The static's initialiser runs once per process, so calling this before each load registers
    // the type a single time; the comma expression only gives the call a value to store.
    static const bool registered = (engine::RegisterDataAsset<SkinScriptableData>(), true);
    (void)registered;
}

void from_json(const nlohmann::json& json, SkinScriptableData& data) {
    data.Colors.clear();
    // A missing "Colors", "Name", "Color", "r", "g" or "b" throws; only "a" has a fallback.
    for (const nlohmann::json& entry : json.at("Colors")) {
        const nlohmann::json& color = entry.at("Color");
        data.Colors.push_back({entry.at("Name").get<std::string>(),
                               {color.at("r").get<float>(), color.at("g").get<float>(), color.at("b").get<float>(),
                                color.value("a", 1.0f)}});
    }
}

} // namespace KesUtil::SkinSystem
