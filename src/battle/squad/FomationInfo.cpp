/*
 * Reads the squad formation table from a JSON file and checks it while building it. Load turns the
 * path into a file under the resource root and hands its whole text to Parse, which also works on
 * text from elsewhere. The first broken rule ends the parse through Refuse, so a caller gets a
 * complete table or null, not a partial one.
 */
#include "battle/squad/FomationInfo.h"

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/io/Resources.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Returns null so that each check can log and leave in one statement.
std::shared_ptr<FomationInfo> Refuse(std::string_view source, const std::string& fault) {
    engine::Debug::LogError("Formation table " + std::string(source) + ": " + fault);
    return nullptr;
}

} // namespace

std::shared_ptr<FomationInfo> FomationInfo::Load(std::string_view path) {
    const std::filesystem::path file = engine::Resources::Root() / (std::string(path) + ".json");
    std::ifstream in(file);
    if (!in) return Refuse(file.string(), "missing");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, file.string());
}

std::shared_ptr<FomationInfo> FomationInfo::Parse(std::string_view text, std::string_view source) {
    // With exceptions switched off, malformed text gives a discarded value, which fails the array
    // test below.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array() || list.size() != FormationCount)
        return Refuse(source, "not a JSON list of " + std::to_string(FormationCount) + " formations");
    auto table = std::make_shared<FomationInfo>();
    // Counts units, not indexes: size 4 reads list entry 3, which must hold 4 places.
    for (std::size_t size = 1; size <= list.size(); ++size) {
        const nlohmann::json& places = list[size - 1];
        const std::string which = "formation " + std::to_string(size - 1);
        if (!places.is_array() || places.size() != size)
            return Refuse(source, which + " does not hold " + std::to_string(size) + " places");
        FomationData& formation = table->fomationDatas.emplace_back();
        for (const nlohmann::json& place : places) {
            if (!place.is_array() || place.size() != 2 || !place[0].is_number() || !place[1].is_number())
                return Refuse(source, which + " holds a place that is not [x, y]");
            const float x = place[0].get<float>();
            const float y = place[1].get<float>();
            // A y of -2 passes; -1.5 fails because its floor is -2.
            if (y > 0.0f || y < -static_cast<float>(TrailingPoints) || engine::Mathf::Floor(y) != y)
                return Refuse(source, which + " holds a place whose y is not a whole number from 0 to -3");
            formation.fomationDatas.push_back({{x, y, 0.0f}, 0.0f});
        }
    }
    return table;
}
