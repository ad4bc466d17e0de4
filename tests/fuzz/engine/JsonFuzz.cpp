// Any text parses or fails with a message; every typed read of a parsed document returns or throws
// JsonError; the document's text parses again to the same text.
#include "engine/formats/Json.h"

#include <cstdlib>

namespace {

// Each typed read has its own try block, so a JsonError from GetString does not skip GetInt on the
// same key. Each level down takes one from budget: starting at 16, values at depths 0 to 15 are
// read and those at depth 16 return at once.
void Walk(const engine::Json& value, int budget) {
    if (budget <= 0) return;
    value.Kind();
    // Limits the fan-out of arrays: one of 20 elements is walked at indices 0 to 7 only.
    for (size_t i = 0; i < value.Size() && i < 8; ++i) {
        if (value.IsArray()) Walk(value.At(i), budget - 1);
    }
    for (const std::string& key : value.Keys()) {
        try {
            value.GetString(key);
        } catch (const engine::JsonError&) {
        }
        try {
            value.GetInt(key);
        } catch (const engine::JsonError&) {
        }
        try {
            value.GetLong(key);
        } catch (const engine::JsonError&) {
        }
        try {
            value.GetFloat(key);
        } catch (const engine::JsonError&) {
        }
        try {
            value.GetBool(key);
        } catch (const engine::JsonError&) {
        }
        if (auto member = value.Get(key)) Walk(*member, budget - 1);
    }
    try {
        value.GetInt("missing");
    } catch (const engine::JsonError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = engine::Json::Parse(text);
    if (!parsed) {
        if (parsed.Error().empty()) std::abort();
        return 0;
    }
    Walk(parsed.Value(), 16);
    // The second dump is compared with the first, not with the input, because spacing in the input
    // need not survive the first parse.
    std::string dumped = parsed.Value().Dump();
    auto again = engine::Json::Parse(dumped);
    if (!again || again.Value().Dump() != dumped) std::abort();
    return 0;
}
