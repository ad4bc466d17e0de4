#pragma once

#include "engine/core/Culture.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// How one kind of field value is written as XML text and read back, as .NET's XML serializer
// does: numbers culture-invariant, booleans "true"/"false" (reading also "1"/"0"), white space
// around numbers and booleans ignored. An optional string that is none is not written at all.
template <class V> struct XmlValue;

template <> struct XmlValue<std::string> {
    static std::optional<std::string> ToText(const std::string& v) { return v; }
    static bool FromText(std::string_view text, std::string& v) {
        v = text;
        return true;
    }
};

template <> struct XmlValue<std::optional<std::string>> {
    static std::optional<std::string> ToText(const std::optional<std::string>& v) { return v; }
    static bool FromText(std::string_view text, std::optional<std::string>& v) {
        v = std::string(text);
        return true;
    }
};

template <> struct XmlValue<int32_t> {
    static std::optional<std::string> ToText(int32_t v) { return std::to_string(v); }
    static bool FromText(std::string_view text, int32_t& v) { return TryParseInt(text, v, Culture::Invariant()); }
};

template <> struct XmlValue<int64_t> {
    static std::optional<std::string> ToText(int64_t v) { return std::to_string(v); }
    static bool FromText(std::string_view text, int64_t& v) { return TryParseLong(text, v, Culture::Invariant()); }
};

template <> struct XmlValue<bool> {
    static std::optional<std::string> ToText(bool v) { return std::string(v ? "true" : "false"); }
    static bool FromText(std::string_view text, bool& v) {
        while (!text.empty() && IsNumberWhiteSpace(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && IsNumberWhiteSpace(text.back()))
            text.remove_suffix(1);
        if (text == "true" || text == "1") return v = true, true;
        if (text == "false" || text == "0") return v = false, true;
        return false;
    }
};

// One field of a record: how it goes into an element and comes back out. `read` returns an
// error message, empty on success; a field missing from the XML keeps the record's value.
template <class R> struct XmlField {
    std::function<void(const R&, pugi::xml_node&)> write;
    std::function<std::string(R&, const pugi::xml_node&)> read;
};

// The XML form of a plain record: the element name and a table of its fields, in the order they are
// written. Content the table does not name is ignored on reading.
template <class R> class XmlRecordSchema {
public:
    XmlRecordSchema(std::string elementName, std::vector<XmlField<R>> fields)
        : elementName(std::move(elementName)), fields(std::move(fields)) {}

    const std::string& name() const { return elementName; }

    void WriteInto(const R& record, pugi::xml_node& element) const {
        for (const XmlField<R>& f : fields)
            f.write(record, element);
    }
    std::string ReadFrom(R& record, const pugi::xml_node& element) const {
        for (const XmlField<R>& f : fields)
            if (std::string error = f.read(record, element); !error.empty()) return error;
        return {};
    }

private:
    std::string elementName;
    std::vector<XmlField<R>> fields;
};

namespace detail {
inline std::string BadValue(std::string_view where, std::string_view text) {
    return where.empty() ? std::string() : std::string(where) + " has the bad value \"" + std::string(text) + "\"";
}
} // namespace detail

// A field kept as an attribute of the record's element.
template <class R, class V> XmlField<R> XmlAttribute(std::string name, V R::*member) {
    return {[name, member](const R& r, pugi::xml_node& e) {
                if (auto text = XmlValue<V>::ToText(r.*member)) e.append_attribute(name.c_str()) = text->c_str();
            },
            [name, member](R& r, const pugi::xml_node& e) -> std::string {
                pugi::xml_attribute a = e.attribute(name.c_str());
                if (!a || XmlValue<V>::FromText(a.value(), r.*member)) return {};
                return detail::BadValue("attribute " + name + " of " + e.name(), a.value());
            }};
}

// A field kept as a child element holding the value as text.
template <class R, class V> XmlField<R> XmlElement(std::string name, V R::*member) {
    return {[name, member](const R& r, pugi::xml_node& e) {
                if (auto text = XmlValue<V>::ToText(r.*member)) e.append_child(name.c_str()).text().set(text->c_str());
            },
            [name, member](R& r, const pugi::xml_node& e) -> std::string {
                pugi::xml_node child = e.child(name.c_str());
                if (!child || XmlValue<V>::FromText(child.text().get(), r.*member)) return {};
                return detail::BadValue("element " + name + " of " + e.name(), child.text().get());
            }};
}

// A list of records: an element `name` holding one element per entry in the entry's own form.
template <class R, class C>
XmlField<R> XmlList(std::string name, std::vector<C> R::*member, XmlRecordSchema<C> itemSchema) {
    return {[name, member, itemSchema](const R& r, pugi::xml_node& e) {
                pugi::xml_node list = e.append_child(name.c_str());
                for (const C& item : r.*member) {
                    pugi::xml_node child = list.append_child(itemSchema.name().c_str());
                    itemSchema.WriteInto(item, child);
                }
            },
            [name, member, itemSchema](R& r, const pugi::xml_node& e) -> std::string {
                pugi::xml_node list = e.child(name.c_str());
                if (!list) return {};
                std::vector<C> items;
                for (pugi::xml_node child : list.children(itemSchema.name().c_str())) {
                    C item{};
                    if (std::string error = itemSchema.ReadFrom(item, child); !error.empty()) return error;
                    items.push_back(std::move(item));
                }
                r.*member = std::move(items);
                return {};
            }};
}

// A list of texts: an element `name` holding one element `item` (such as "string") per entry.
template <class R>
XmlField<R> XmlList(std::string name, std::vector<std::string> R::*member, std::string item = "string") {
    return {[name, member, item](const R& r, pugi::xml_node& e) {
                pugi::xml_node list = e.append_child(name.c_str());
                for (const std::string& text : r.*member)
                    list.append_child(item.c_str()).text().set(text.c_str());
            },
            [name, member, item](R& r, const pugi::xml_node& e) -> std::string {
                pugi::xml_node list = e.child(name.c_str());
                if (!list) return {};
                std::vector<std::string> texts;
                for (pugi::xml_node child : list.children(item.c_str()))
                    texts.emplace_back(child.text().get());
                r.*member = std::move(texts);
                return {};
            }};
}

} // namespace engine
