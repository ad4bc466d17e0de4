#include "common/GlobalData.h"
#include "common/SaveXML.h"
#include "common/WordTableReader.h"

#include "engine/core/Debug.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Any text the one-pass reader of word tables takes gives the words and the errors that the XML
// parser gives for the same text (with a comment after the root, which only the parser reads).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    WordTableReader reader(text);
    if (!reader.Read()) return 0;
    GlobalData::Instance().languageWords.clear();
    SaveXML::CreateWordTables();
    SaveXML plain(std::vector<XMLDATANUMBER>{}, SaveLocateType::None);
    SaveXML parsed(std::vector<XMLDATANUMBER>{}, SaveLocateType::None);
    plain.InterpretWords(text, GlobalData::WORDNAME::WordUI, "fuzz");
    parsed.InterpretWords(text + "<!---->", GlobalData::WORDNAME::Tip, "fuzz");
    const auto& words = GlobalData::Instance().languageWords;
    const WordTable& mine = words.at(GlobalData::WORDNAME::WordUI);
    const WordTable& theirs = words.at(GlobalData::WORDNAME::Tip);
    if (plain.Errors() != parsed.Errors() || mine.size() != theirs.size()) std::abort();
    for (const WordTableReader::Entry& entry : reader.entries()) {
        const WordTable::Words* found = theirs.Find(entry.key);
        if (!found || *found != *mine.Find(entry.key)) std::abort();
    }
    return 0;
}
