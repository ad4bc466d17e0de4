/*
 * Parses XML text or files into pugixml documents and turns documents back into text. LoadFile
 * reads the whole file into memory and passes it to LoadString with the path as the source name,
 * so parse errors have the same form either way.
 */
#include "engine/formats/Xml.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {

Result<std::unique_ptr<pugi::xml_document>> Xml::LoadString(std::string_view text, std::string_view source,
                                                            unsigned options) {
    using Loaded = Result<std::unique_ptr<pugi::xml_document>>;
    auto document = std::make_unique<pugi::xml_document>();
    // load_buffer works on its own copy, so the document stays valid after the caller's text is
    // gone.
    pugi::xml_parse_result parsed = document->load_buffer(text.data(), text.size(), options);
    if (!parsed) {
        size_t offset = parsed.offset < 0 ? 0 : static_cast<size_t>(parsed.offset);
        size_t line = 1, column = 1;
        for (size_t i = 0; i < offset && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return Loaded::Failure("XML parse error in " + std::string(source) + " at offset " + std::to_string(offset) +
                               " (line " + std::to_string(line) + ", column " + std::to_string(column) +
                               "): " + parsed.description());
    }
    return Loaded::Success(std::move(document));
}

Result<std::unique_ptr<pugi::xml_document>> Xml::LoadFile(const std::filesystem::path& path, unsigned options) {
    // Binary mode keeps line ends as stored, so reported offsets match the bytes in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Result<std::unique_ptr<pugi::xml_document>>::Failure("XML file " + path.string() + " cannot be opened");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadString(text, path.string(), options);
}

std::string Xml::ToString(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace engine
