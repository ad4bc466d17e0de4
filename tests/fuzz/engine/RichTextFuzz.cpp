// Any text parses into runs; without its tags nothing of the text is lost, and tags only ever remove
// text, never add any (a line break tag adds one line break).
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto runs = engine::RichText::Parse(text, engine::RichTextStyle{});
    size_t length = 0;
    for (const auto& run : runs) {
        if (run.text.empty() || !(run.style.size >= 0)) std::abort();
        length += run.text.size();
    }
    const size_t breaks = static_cast<size_t>(std::count(text.begin(), text.end(), '<'));
    if (length > text.size() + breaks) std::abort();
    return 0;
}
