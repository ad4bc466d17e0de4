#include "common/BaseSave.h"

#include "engine/core/Debug.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any text decodes without crashing, and every value it gives is written back in a form that
// decodes again to one value (strings holding "_" cannot be carried).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetEcho(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto values = BaseSave::GetDataStringDecoding(text);
    if (!values) return 0;
    for (const SaveValue& value : *values) {
        if (const auto* s = std::get_if<std::string>(&value); s && s->find('_') != std::string::npos) continue;
        const auto again = BaseSave::GetDataStringDecoding(BaseSave::SetDataStringEncoding({value}));
        if (!again || again->size() != 1 || again->front().index() != value.index()) __builtin_trap();
    }
    return 0;
}
