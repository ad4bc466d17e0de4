#include "common/DataManager.h"
#include "common/SaveXML.h"

#include "engine/core/Debug.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any text read as a game table (the first byte picks the kind) or as a word table loads without
// crashing: broken rows are reported and skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetEcho(false);
    if (size == 0) return 0;
    const auto kind = static_cast<XMLDATANUMBER>(data[0] % static_cast<int>(XMLDATANUMBER::End));
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    SaveXML loader(std::vector<XMLDATANUMBER>{kind}, SaveLocateType::None);
    loader.Interpret(text, 0, "fuzz");
    SaveXML::CreateWordTables();
    loader.InterpretWords(text, GlobalData::WORDNAME::WordUI, "fuzz");
    return 0;
}
