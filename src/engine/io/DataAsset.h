#pragma once

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>

namespace engine {

// Registers the record type T as a data asset: a JSON settings file under data/Resources
// ("Settings/Sound" reads Settings/Sound.json) read into T through its from_json. A file that
// does not parse or does not fit T is logged with its name and loads as null.
template <class T>
void RegisterDataAsset() {
    Resources::RegisterLoader<T>({"json"}, [](const ResourceFile& file) -> std::shared_ptr<T> {
        std::optional<std::string> text = file.ReadAll();
        if (!text) return nullptr;
        try {
            return std::make_shared<T>(nlohmann::json::parse(*text).get<T>());
        } catch (const nlohmann::json::exception& e) {
            Debug::LogError("Data asset " + file.file.string() + " is not valid: " + e.what());
            return nullptr;
        }
    });
}

} // namespace engine
