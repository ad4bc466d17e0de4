#pragma once

#include "engine/formats/Result.h"

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Small helpers over pugixml (used directly for XPath and node access). Loading never processes a
// DTD or fetches anything; a failure names the source, the byte offset, line and column, and what
// pugixml found wrong. `options` are pugixml's parse options.
class Xml {
public:
    static Result<std::unique_ptr<pugi::xml_document>> LoadString(std::string_view text,
                                                                  std::string_view source = "XML text",
                                                                  unsigned options = pugi::parse_default);
    static Result<std::unique_ptr<pugi::xml_document>> LoadFile(const std::filesystem::path& path,
                                                                unsigned options = pugi::parse_default);
    // The document as UTF-8 text with an XML declaration, indented by two spaces.
    static std::string ToString(const pugi::xml_document& document);
};

} // namespace engine
