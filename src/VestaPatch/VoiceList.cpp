#include "VestaPatch/VoiceList.h"

#include "engine/core/Debug.h"
#include "engine/formats/Json.h"

namespace Orin::VestaPatch {

std::optional<VoiceList> VoiceList::FromJson(std::string_view text, std::string_view source) {
    const std::string where = "Voice list '" + std::string(source) + "': ";
    engine::Result<engine::Json> parsed = engine::Json::Parse(text);
    if (!parsed) {
        engine::Debug::LogWarning(where + "not JSON: " + parsed.Error());
        return std::nullopt;
    }
    try {
        const engine::Json names = parsed.Value().GetArray("list");
        VoiceList voices;
        for (std::size_t i = 0; i < names.Size(); ++i) {
            std::optional<std::string> name = names.At(i).AsString("list entry");
            if (!name || name->empty()) throw engine::JsonError("entry " + std::to_string(i) + " names no clip");
            voices.list.push_back(std::move(*name));
        }
        return voices;
    } catch (const engine::JsonError& e) {
        engine::Debug::LogWarning(where + e.what());
        return std::nullopt;
    }
}

} // namespace Orin::VestaPatch
