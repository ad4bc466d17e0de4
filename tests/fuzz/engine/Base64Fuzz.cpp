// Any text decodes or fails with a message; decoded bytes encode to text that decodes to them again;
// and any bytes encode to text the strict decoder accepts.
#include "engine/formats/Base64.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto decoded = engine::Base64::Decode(text);
    if (decoded) {
        auto again = engine::Base64::Decode(engine::Base64::Encode(decoded.Value()));
        if (!again || again.Value() != decoded.Value()) std::abort();
    } else if (decoded.Error().empty()) {
        std::abort();
    }
    std::span<const uint8_t> bytes(data, size);
    auto roundTrip = engine::Base64::Decode(engine::Base64::Encode(bytes));
    if (!roundTrip || !std::equal(roundTrip.Value().begin(), roundTrip.Value().end(), bytes.begin(), bytes.end()))
        std::abort();
    return 0;
}
