/*
 * Exercises the lookup of a text by id and language, with the data store running and a small table
 * registered as a resource. A lookup tries the column of the chosen language, then English, and
 * gives back the id itself with a warning if neither holds the text. Other tests cover the device
 * language, absent and malformed tables, and the completeness of the tables that ship with the
 * program.
 */
#include "Runtime/Translate/Translator.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/TableContainer.h"
#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Runtime_Translate_TranslatorTest {

using KesUtil::Translate::Translator;

namespace {

// Registers a text in memory under a resource path, so a translator finds it there without a file.
void AddText(const std::string& path, const std::string& text) {
    auto asset = std::make_shared<engine::TextAsset>();
    asset->name = path;
    asset->text = text;
    engine::Resources::Add<engine::TextAsset>(path, asset);
}

// The JSON text of the data store writes a backslash as "\\", so `\\n` below is a backslash and an n.
constexpr const char* Table = R"({"data":[
{"ID":"greet","English":"Hello","Korean":"안녕하세요","Japanese":""},
{"ID":"blank","English":"","Korean":""},
{"ID":"korean_only","Korean":"한국어"},
{"ID":"lines","English":"one\\ntwo\nthree"},
{"ID":"twice","English":"first"},
{"ID":"twice","English":"second"}
]})";

class TranslatorTest : public testing::Test {
protected:
    TranslatorTest() {
        engine::Debug::SetEcho(false);
        // Tables are read through the data store, so it has to be started before a translator is
        // built.
        EXPECT_EQ(store.Start()->Code, 0);
        AddText("Translate/Test", Table);
    }
    ~TranslatorTest() override {
        engine::Debug::SetEcho(true);
        engine::Resources::Reset();
        engine::Application::Reset();
    }

    KesDB::test::StoreTestWorld store;
};

} // namespace

TEST_F(TranslatorTest, TheLanguageFirstThenEnglishThenTheId) {
    struct Case {
        const char* language;
        const char* id;
        std::string text;
        bool warned;
    };
    // An empty Japanese cell and an absent Indonesian column both fall back to English. "blank" is
    // empty in English too, and that is a valid text: the result is "" without a warning.
    // "korean_only" has no English column at all, so Japanese ends at the id and warns.
    const Case cases[] = {
        {"Korean", "greet", "안녕하세요", false},
        {"Japanese", "greet", "Hello", false},
        {"Indonesian", "greet", "Hello", false},
        {"Korean", "blank", "", false},
        {"Japanese", "korean_only", "korean_only", true},
        {"Korean", "korean_only", "한국어", false},
        {"English", "missing", "missing", true},
        {"English", "lines", "one\ntwo\nthree", false},
        {"English", "twice", "first", false},
    };
    // The path is given with its extension here and without it below; both find the same table.
    const Translator translator("test", "Translate/Test.json", "English");
    // The two rows with the id "twice" are both kept, which makes six; the lookup answers with the
    // first.
    EXPECT_EQ(translator.TableData()->Count(), 6);
    for (const Case& c : cases) {
        Translator reader("test", "Translate/Test", c.language);
        // Opened after the translator is built, so the count covers what the lookup logs and not
        // the loading.
        engine::LogCapture log;
        EXPECT_EQ(reader.Get(c.id), c.text) << c.language << " " << c.id;
        EXPECT_EQ(log.Count(engine::LogType::Warning, std::string("[Translate] Not support ") + c.id), c.warned ? 1 : 0)
            << c.id;
    }
}

TEST_F(TranslatorTest, TheDeviceLanguageByDefaultAndAnotherOneLater) {
    engine::Application::SetSystemLanguage(engine::SystemLanguage::Korean);
    // An empty language stands for the device's, here Korean.
    Translator translator("test", "Translate/Test", "");
    EXPECT_EQ(translator.Language(), "Korean");
    EXPECT_EQ(translator.Get("greet"), "안녕하세요");
    // The language can change on a living translator. The Japanese cell of "greet" is empty, so
    // English shows through.
    translator.SetLanguage("Japanese");
    EXPECT_EQ(translator.Get("greet"), "Hello");
    engine::Application::SetSystemLanguage(engine::SystemLanguage::ChineseTraditional);
    // The name has to match the table's column heading letter for letter, as it selects the
    // column.
    EXPECT_EQ(Translator::SystemLanguageName(), "ChineseTraditional");
}

TEST_F(TranslatorTest, AMissingTableIsEmptyAndABrokenOneIsRefused) {
    // An absent table is no error: it has no rows, so a lookup returns the id.
    const Translator missing("test", "Translate/None", "English");
    EXPECT_EQ(missing.TableData()->Count(), 0);
    EXPECT_EQ(missing.Get("greet"), "greet");

    AddText("Translate/Broken", R"({"data":[{"ID":"a","English":"unterminated}]})");
    // Caught by hand because the message is checked as well as the type; rfind with position 0
    // yields 0 exactly when the message begins with that text.
    try {
        Translator broken("test", "Translate/Broken", "English");
        ADD_FAILURE() << "a broken table is refused";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("not load TranslateValue FailedConvertJson", 0), 0u) << error.what();
    }
}

TEST_F(TranslatorTest, TheShippedTablesHoldEveryTextInEveryLanguage) {
    // Drops the table the fixture added, leaving the shipped resources to be read.
    engine::Resources::Reset();
    struct Shipped {
        const char* path;
        std::vector<const char*> ids;
    };
    // The row count is compared with the length of these lists, so a text added to a shipped table
    // must be added here too, and a removed one taken out.
    const Shipped tables[] = {
        {"ReviewTranslateText",
         {"review_enjoy", "review_not_really", "review_yes", "review_feedback", "review_no", "review_request",
          "review_later", "review_ok"}},
        {"SceneTranslateText",
         {"exit", "exit_again", "checkin_title", "checkin_subtitle", "checkin_today", "checkin_take", "checkin_double",
          "checkin_day"}},
    };
    const char* languages[] = {"English",   "Korean", "Japanese", "ChineseSimplified", "ChineseTraditional",
                               "Indonesian"};
    for (const Shipped& table : tables) {
        for (const char* language : languages) {
            Translator translator("shipped", table.path, language);
            EXPECT_EQ(translator.TableData()->Count(), static_cast<int>(table.ids.size())) << table.path;
            for (const char* id : table.ids) {
                engine::LogCapture log;
                const std::string text = translator.Get(id);
                EXPECT_FALSE(text.empty()) << table.path << " " << language << " " << id;
                // Getting the id back would mean that neither the language nor English has the
                // text.
                EXPECT_NE(text, id) << table.path << " " << language;
                EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << table.path << " " << language << " " << id;
                // Escaped line breaks are turned into real ones on reading, so a backslash left
                // over points to an escape that was not recognised.
                EXPECT_EQ(text.find('\\'), std::string::npos) << "line breaks are read as such";
            }
        }
    }
}

} // namespace Runtime_Translate_TranslatorTest
