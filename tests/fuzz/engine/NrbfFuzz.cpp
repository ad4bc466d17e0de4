// Any bytes read as a value or a clear error; a value read writes out bytes that read back the same.
#include "engine/formats/Nrbf.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Result<engine::NrbfValue> read = engine::Nrbf::Read(std::span<const uint8_t>(data, size));
    if (!read) {
        if (read.Error().empty()) std::abort();
        return 0;
    }
    std::vector<uint8_t> written = engine::Nrbf::Write(read.Value());
    engine::Result<engine::NrbfValue> again = engine::Nrbf::Read(written);
    if (!again || engine::Nrbf::Write(again.Value()) != written) std::abort();
    return 0;
}
