/*
 * Builds a sprite table from a JSON list of paths under the resource root, with one PNG per entry.
 * A list that cannot be opened or is not an array gives no table at all, while a non-string entry
 * or a picture without a readable head costs only its own slot.
 */
#include "common/SpriteTable.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/render/PngHead.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

// The picture's size and density from the head of its file (a missing file is logged by the reader).
std::shared_ptr<engine::Sprite> LoadPng(const std::string& path) {
    const std::filesystem::path file = engine::Resources::Root() / (path + ".png");
    const std::optional<std::string> head = engine::ReadPngHead(file);
    if (!head) return nullptr;
    return engine::Sprite::FromPng({reinterpret_cast<const std::uint8_t*>(head->data()), head->size()},
                                   std::filesystem::path(path).filename().string(), file.string());
}

} // namespace

std::shared_ptr<SpriteTable> SpriteTable::Load(std::string_view path) {
    std::filesystem::path file = engine::Resources::Root() / (std::string(path) + ".json");
    std::ifstream in(file);
    if (!in) {
        engine::Debug::LogError("Sprite table: missing list " + file.string());
        return nullptr;
    }
    // With exceptions turned off, malformed text yields a discarded value, which is not an array
    // and so ends in the same error branch as valid JSON of another kind.
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_array()) {
        engine::Debug::LogError("Sprite table: " + file.string() + " is not a JSON list of sprite paths");
        return nullptr;
    }
    auto table = std::make_shared<SpriteTable>();
    for (const nlohmann::json& entry : list) {
        if (!entry.is_string()) {
            engine::Debug::LogError("Sprite table: " + file.string() + " holds an entry that is not a path");
            // The null holds the place, so later sprites keep their list positions: a bad second
            // entry of three still leaves the third at index 2.
            table->sprties.push_back(nullptr);
            continue;
        }
        table->sprties.push_back(LoadPng(entry.get<std::string>()));
    }
    return table;
}
