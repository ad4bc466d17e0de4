#pragma once

#include "engine/formats/Result.h"
#include "engine/formats/Xml.h"
#include "engine/formats/XmlRecordSchema.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Plain records to XML and back through their XmlRecordSchema, in the form .NET's XML serializer
// gives: an XML declaration, the root element named after the record with the usual xsi/xsd
// namespace declarations, two-space indentation. Reading starts from a default-constructed
// record, so what the XML lacks keeps the constructor's values.
class XmlSerializer {
public:
    template <class R> static std::string Write(const XmlRecordSchema<R>& schema, const R& record) {
        pugi::xml_document document;
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "utf-8";
        pugi::xml_node root = document.append_child(schema.name().c_str());
        root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
        root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
        schema.WriteInto(record, root);
        return Xml::ToString(document);
    }

    // A value of white space alone is kept ("<string> </string>" reads " "), so that every record
    // written reads back as it was.
    static constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

    // `source` names the text in error messages (a file name or address).
    template <class R>
    static Result<R> Read(const XmlRecordSchema<R>& schema, std::string_view text,
                          std::string_view source = "XML text") {
        auto loaded = Xml::LoadString(text, source, ParseOptions);
        if (!loaded) return Result<R>::Failure(loaded.Error());
        return ReadDocument(schema, *loaded.Value(), source);
    }

    template <class R> static Result<R> ReadFile(const XmlRecordSchema<R>& schema, const std::filesystem::path& path) {
        auto loaded = Xml::LoadFile(path, ParseOptions);
        if (!loaded) return Result<R>::Failure(loaded.Error());
        return ReadDocument(schema, *loaded.Value(), path.string());
    }

private:
    template <class R>
    static Result<R> ReadDocument(const XmlRecordSchema<R>& schema, const pugi::xml_document& document,
                                  std::string_view source) {
        pugi::xml_node root = document.document_element();
        if (schema.name() != root.name())
            return Result<R>::Failure("XML " + std::string(source) + ": root element is <" + root.name() +
                                      ">, expected <" + schema.name() + ">");
        R record{};
        if (std::string error = schema.ReadFrom(record, root); !error.empty())
            return Result<R>::Failure("XML " + std::string(source) + ": " + error);
        return Result<R>::Success(std::move(record));
    }
};

} // namespace engine
