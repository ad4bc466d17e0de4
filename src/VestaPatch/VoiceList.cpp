/*
 * Reads a voice set's clip names from JSON text, telling damage to the whole text, which gives no
 * list, from damage to single entries, which are skipped.
 */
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
    // A missing or misshapen "list" surfaces as a JsonError, handled below like text that does not
    // parse.
    try {
        const engine::Json names = parsed.Value().GetArray("list");
        VoiceList voices;
        for (std::size_t i = 0; i < names.Size(); ++i) {
            const engine::Json entry = names.At(i);
            std::optional<std::string> name =
                entry.Kind() == engine::JsonKind::String ? entry.AsString() : std::nullopt;
            // From ["a", 5, ""] only "a" is kept, with warnings for entries 1 and 2. Order and
            // duplicates are preserved, and an empty array gives an empty list.
            if (!name || name->empty()) {
                // One bad entry costs its clip, not the set.
                engine::Debug::LogWarning(where + "entry " + std::to_string(i) + " names no clip; it is left out");
                continue;
            }
            voices.list.push_back(std::move(*name));
        }
        return voices;
    } catch (const engine::JsonError& e) {
        engine::Debug::LogWarning(where + e.what());
        return std::nullopt;
    }
}

} // namespace Orin::VestaPatch
