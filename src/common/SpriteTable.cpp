#include "common/SpriteTable.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

std::shared_ptr<engine::Sprite> LoadPng(const std::string& path) {
    std::filesystem::path file = engine::Resources::Root() / (path + ".png");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("Sprite table: missing picture " + file.string());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto sprite = engine::Sprite::FromPng(bytes, std::filesystem::path(path).filename().string(), file.string());
    if (sprite) sprite->path = file.string();
    return sprite;
}

} // namespace

std::shared_ptr<SpriteTable> SpriteTable::Load(std::string_view path) {
    std::filesystem::path file = engine::Resources::Root() / (std::string(path) + ".json");
    std::ifstream in(file);
    if (!in) {
        engine::Debug::LogError("Sprite table: missing list " + file.string());
        return nullptr;
    }
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_array()) {
        engine::Debug::LogError("Sprite table: " + file.string() + " is not a JSON list of sprite paths");
        return nullptr;
    }
    auto table = std::make_shared<SpriteTable>();
    for (const nlohmann::json& entry : list) {
        if (!entry.is_string()) {
            engine::Debug::LogError("Sprite table: " + file.string() + " holds an entry that is not a path");
            table->sprties.push_back(nullptr);
            continue;
        }
        table->sprties.push_back(LoadPng(entry.get<std::string>()));
    }
    return table;
}
