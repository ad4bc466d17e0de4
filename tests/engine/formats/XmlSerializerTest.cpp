/*
 * Checks that records described by schemas are written as XML and read back. Item and Catalog are
 * sample records, and their schemas bind XML names to member pointers, with CatalogSchema nesting
 * ItemSchema for its list. Sample and CatalogText are the same catalog as an object and as text,
 * so the writing test compares the text whole and the reading test starts from that text. The
 * remaining tests cover defaults, error messages, entities and files.
 */
#include "engine/formats/XmlSerializer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine_formats_XmlSerializerTest {

using namespace engine;

namespace {

struct Item {
    // An optional without a value is left out of the XML, unlike an empty string or a plain field
    // at its default.
    std::optional<std::string> name;
    // Needs 64 bits: the sample size of 5000000000 is above the 32-bit limit of 4294967295.
    int64_t size = 0;
    int32_t version = 0;
    bool enabled = true;
    // The default matters when reading: an Item without a Note element keeps this text.
    std::string note = "none";
};

struct Catalog {
    std::optional<std::string> build;
    std::optional<std::string> hash;
    std::vector<Item> items;
    std::vector<std::string> names;
};

// The schema is built on first use and lives until the program ends. CatalogSchema calls this
// function while building its own, so the order of the two is settled without relying on static
// initialization.
const XmlRecordSchema<Item>& ItemSchema() {
    static const XmlRecordSchema<Item> schema("Item", {
                                                          XmlAttribute("Name", &Item::name),
                                                          XmlAttribute("Size", &Item::size),
                                                          XmlAttribute("Version", &Item::version),
                                                          XmlAttribute("Enabled", &Item::enabled),
                                                          XmlElement("Note", &Item::note),
                                                      });
    return schema;
}

// Attributes and elements are written in the order listed here, so moving an entry changes the
// expected text below. Names has no item schema, and its strings are written as string elements.
const XmlRecordSchema<Catalog>& CatalogSchema() {
    static const XmlRecordSchema<Catalog> schema("Catalog", {
                                                                XmlAttribute("Build", &Catalog::build),
                                                                XmlAttribute("Hash", &Catalog::hash),
                                                                XmlList("Items", &Catalog::items, ItemSchema()),
                                                                XmlList("Names", &Catalog::names),
                                                            });
    return schema;
}

// The exact expected output, including the indent and the final line break. Build and the second
// Name are missing because they hold no value, while the second item's Size of 0 and Note of none
// are written although they equal the defaults. The ampersand and the angle brackets are escaped.
constexpr const char* CatalogText = R"(<?xml version="1.0" encoding="utf-8"?>
<Catalog xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema" Hash="h&amp;1">
  <Items>
    <Item Name="a.bundle" Size="5000000000" Version="2" Enabled="false">
      <Note>first &lt;one&gt;</Note>
    </Item>
    <Item Size="0" Version="-1" Enabled="true">
      <Note>none</Note>
    </Item>
  </Items>
  <Names>
    <string>x</string>
    <string>안녕</string>
  </Names>
</Catalog>
)";

// Must stay in step with CatalogText: changing a value here means changing it there. Build is left
// unset on purpose, to show that an absent value writes no attribute.
Catalog Sample() {
    Catalog c;
    c.hash = "h&1";
    c.items = {Item{"a.bundle", 5000000000LL, 2, false, "first <one>"}, Item{std::nullopt, 0, -1, true, "none"}};
    c.names = {"x", "안녕"};
    return c;
}

} // namespace

TEST(XmlSerializer, WritesTheStandardSerializerForm) {
    EXPECT_EQ(XmlSerializer::Write(CatalogSchema(), Sample()), CatalogText);
}

TEST(XmlSerializer, ReadsBackWhatItWrote) {
    auto r = XmlSerializer::Read(CatalogSchema(), CatalogText);
    ASSERT_TRUE(r) << r.Error();
    const Catalog& c = r.Value();
    EXPECT_EQ(c.build, std::nullopt); // an absent attribute reads as none
    EXPECT_EQ(c.hash, "h&1");
    ASSERT_EQ(c.items.size(), 2u);
    EXPECT_EQ(c.items[0].name, "a.bundle");
    EXPECT_EQ(c.items[0].size, 5000000000LL);
    EXPECT_FALSE(c.items[0].enabled);
    EXPECT_EQ(c.items[0].note, "first <one>");
    EXPECT_EQ(c.items[1].name, std::nullopt);
    EXPECT_EQ(c.items[1].version, -1);
    EXPECT_EQ(c.names, (std::vector<std::string>{"x", "안녕"}));
}

TEST(XmlSerializer, MissingContentKeepsDefaultsAndUnknownContentIsIgnored) {
    // Thing sits between the two items but does not count as one, so the list has two entries. The
    // spaces around 7 are accepted in a number.
    auto r = XmlSerializer::Read(CatalogSchema(), R"(<Catalog Extra="1"><Other/><Items><Item Size=" 7 "/><Thing/>
                                                     <Item Enabled="1"/></Items></Catalog>)");
    ASSERT_TRUE(r) << r.Error();
    ASSERT_EQ(r.Value().items.size(), 2u);
    EXPECT_EQ(r.Value().items[0].size, 7);
    EXPECT_TRUE(r.Value().items[0].enabled);
    EXPECT_EQ(r.Value().items[0].note, "none");
    EXPECT_TRUE(r.Value().names.empty());
}

TEST(XmlSerializer, BadInputGivesErrorsNamingSourceAndPlace) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The first message counts offsets from 0 and columns from 1: the input has 16 characters, and
    // its last one is offset 15, column 16. The long Size is well formed but exceeds the 64-bit
    // maximum of 9223372036854775807, so it must fail rather than wrap. The last case shows that
    // line breaks are counted.
    const Case cases[] = {
        {"<Catalog><Items>",
         "XML parse error in catalog.xml at offset 15 (line 1, column 16): Start-end tags mismatch"},
        {"", "XML parse error in catalog.xml"},
        {"<Other/>", "XML catalog.xml: root element is <Other>, expected <Catalog>"},
        {"<Catalog><Items><Item Size=\"big\"/></Items></Catalog>", "attribute Size of Item has the bad value \"big\""},
        {"<Catalog><Items><Item Size=\"99999999999999999999\"/></Items></Catalog>", "bad value"},
        {"<Catalog><Items><Item Enabled=\"yes\"/></Items></Catalog>", "attribute Enabled of Item"},
        {"<Catalog>\n<Items>\n<Item></Catalog>", "line 3"},
    };
    for (const Case& c : cases) {
        auto r = XmlSerializer::Read(CatalogSchema(), c.text, "catalog.xml");
        ASSERT_FALSE(r) << c.text;
        EXPECT_NE(r.Error().find(c.fragment), std::string::npos) << r.Error();
    }
}

TEST(XmlSerializer, DocumentTypeEntitiesAreNeverExpanded) {
    // The entity reference stays in the value as plain text, so nothing from the file it names
    // reaches the record.
    auto r = XmlSerializer::Read(CatalogSchema(),
                                 R"(<!DOCTYPE x [<!ENTITY e SYSTEM "file:///etc/passwd">]><Catalog Hash="&e;"/>)");
    ASSERT_TRUE(r) << r.Error();
    EXPECT_EQ(r.Value().hash, "&e;");
}

TEST(XmlSerializer, ReadsFilesAndNamesMissingOnes) {
    // The process id keeps test runs going on at the same time from sharing a file.
    auto path = std::filesystem::temp_directory_path() / ("xml_serializer_test_" + std::to_string(getpid()) + ".xml");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadFile opens it.
    std::ofstream(path) << CatalogText;
    auto r = XmlSerializer::ReadFile(CatalogSchema(), path);
    // Removed before the assertion so that a failed read leaves no file behind. The same path then
    // serves as the missing file.
    std::filesystem::remove(path);
    ASSERT_TRUE(r) << r.Error();
    EXPECT_EQ(r.Value().names.size(), 2u);
    auto missing = XmlSerializer::ReadFile(CatalogSchema(), path);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find(path.string() + " cannot be opened"), std::string::npos);
}

} // namespace engine_formats_XmlSerializerTest
