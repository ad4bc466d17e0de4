#include "common/TableRow.h"
#include "common/TableTextReader.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Any text the one-pass reader of game tables takes is well formed, and its rows and cells are
// those the XML parser reads from it with the loader's options.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TableTextReader reader(text, "StageDB", "Stage");
    if (!reader.Read()) return 0;
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_embed_pcdata)) std::abort();
    if (std::string_view(document.document_element().name()) != "StageDB") std::abort();
    std::vector<TableRow::Cell> cells;
    std::vector<TableRow::Span> rows;
    for (pugi::xml_node row : document.document_element().children("Stage"))
        rows.push_back(TableRow::Collect(row, cells));
    if (rows.size() != reader.rows().size() || cells.size() != reader.cells().size()) std::abort();
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].first != reader.rows()[row].first || rows[row].count != reader.rows()[row].count ||
            rows[row].strays != 0)
            std::abort();
    for (std::size_t cell = 0; cell < cells.size(); ++cell)
        if (cells[cell].name != reader.cells()[cell].name || cells[cell].value != reader.cells()[cell].value)
            std::abort();
    return 0;
}
