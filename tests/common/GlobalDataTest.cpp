/*
 * Checks the store of translated words, the choice and change of language, and the small reward
 * lists kept in GlobalData. XML fixtures are fed straight to a SaveXML loader, which fills the
 * word tables and collects errors that GetWord() callers never see. GlobalData is a single shared
 * instance, so the fixture clears it and rebuilds the tables before each test. Screens and text
 * groups register with it and are called back on a language change as long as their component
 * lives.
 */
#include "common/BaseSave.h"
#include "common/GlobalData.h"
#include "common/SaveXML.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace common_GlobalDataTest {

namespace {

using Language = GlobalData::LanguegeType;
using Word = GlobalData::WORDNAME;

// Reads in binary mode so that line breaks and multi-byte text arrive unchanged. A file that
// cannot be opened gives an empty string, not an error.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(GAME_TEST_DIR) / "fixtures" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A screen that refills its texts from the word store when asked.
class WordScreen : public engine::Component {
public:
    std::string text;
    int refreshes = 0;
    // Counts the calls as well as refilling the text, so a test can tell one refresh from two.
    void SetFontLanguage() {
        ++refreshes;
        text = GlobalData::Instance().GetWord(Word::WordUI, "Hello");
    }
};

// Has no base class: registration through AddTexts() relies only on its SetFont() method.
struct TextGroup {
    int fonts = 0;
    void SetFont() { ++fonts; }
};

class GlobalDataTest : public ::testing::Test {
protected:
    // Returns a value only so that it can run as a member initializer. The tables have to exist
    // before LoadWords() fills them.
    static bool FreshWords() {
        GlobalData::Instance().Clear();
        SaveXML::CreateWordTables();
        return true;
    }
    void LoadWords(const std::string& fixture, Word table = Word::WordUI) {
        loader.InterpretWords(Fixture(fixture), table, fixture);
    }

    // Declared first so that the shared store is emptied before the world and the loader are
    // built.
    bool fresh = FreshWords();
    engine::test::TestWorld world;
    // No tables are listed and no location is given; the tests pass the text in themselves.
    SaveXML loader{std::vector<XMLDATANUMBER>{}, SaveLocateType::None};
    GlobalData& global = GlobalData::Instance();
};

TEST_F(GlobalDataTest, WordsInEveryLanguageWithLineBreaks) {
    LoadWords("tables/Words.xml");
    EXPECT_FALSE(loader.hasError());
    global.languegeType = Language::en;
    EXPECT_EQ(global.GetWord(Word::WordUI, "Hello"), "Hello");
    // The loader turns backslash-n into a real line break in both the key and the word.
    EXPECT_EQ(global.GetWord(Word::WordUI, "Two\nLines"), "first\nsecond");
    // The key was written with backslash-n: only the line break finds it.
    EXPECT_EQ(global.GetWord(Word::WordUI, "Two\\nLines"), "Not KeyTwo\\nLines");
    global.languegeType = Language::id;
    EXPECT_EQ(global.GetWord(Word::WordUI, "Hello"), "Halo");
    // A missing key gives a visible marker with the key appended instead of an empty text.
    EXPECT_EQ(global.GetWord(Word::WordUI, "Missing"), "Not KeyMissing");
    // The tables are separate: a key loaded into WordUI is not found in Tip.
    EXPECT_EQ(global.GetWord(Word::Tip, "Hello"), "Not KeyHello");
    // Entities and character sections read as the text they stand for.
    struct Case {
        Language language;
        std::string word;
    };
    for (const Case& c : {Case{Language::kr, "<b>"}, Case{Language::jp, "<i>"}, Case{Language::en, "Tom & Jerry"},
                          Case{Language::cn, "\xE4\xB8\xAD"}}) {
        global.languegeType = c.language;
        EXPECT_EQ(global.GetWord(Word::WordUI, "Marks"), c.word);
    }
}

// An entry with a missing language is dropped whole, while the ones after it still load. For a
// duplicated key the first entry stays. Errors pile up in the same loader, so the expected size
// grows from 1 to 3.
TEST_F(GlobalDataTest, BrokenWordEntriesAreReportedAndSkipped) {
    LoadWords("errors/MissingLanguage.xml");
    ASSERT_EQ(loader.Errors().size(), 1u);
    // The message has to name file, row and column, so that the faulty entry can be found in the
    // table.
    EXPECT_NE(loader.Errors()[0].find("errors/MissingLanguage.xml: row 0, column \"id\": the column is missing"),
              std::string::npos);
    EXPECT_FALSE(global.languageWords.at(Word::WordUI).Contains("A"));
    EXPECT_TRUE(global.languageWords.at(Word::WordUI).Contains("B"));
    LoadWords("errors/DuplicateWord.xml", Word::Tip);
    ASSERT_EQ(loader.Errors().size(), 2u);
    EXPECT_NE(loader.Errors()[1].find("the key \"A\" is duplicated"), std::string::npos);
    global.languegeType = Language::en;
    EXPECT_EQ(global.GetWord(Word::Tip, "A"), "first");
    LoadWords("errors/NotXml.xml", Word::QuestName);
    EXPECT_EQ(loader.Errors().size(), 3u);
}

TEST_F(GlobalDataTest, StartLanguageFromTheDeviceCulture) {
    struct Case {
        const char* code;
        Language language;
    };
    // Unlisted codes such as "de" and "iv" fall back to English, and "ZH" shows that letter case
    // does not matter.
    for (const Case& c : {Case{"ko", Language::kr}, Case{"ja", Language::jp}, Case{"en", Language::en},
                          Case{"zh", Language::cn}, Case{"id", Language::id}, Case{"de", Language::en},
                          Case{"iv", Language::en}, Case{"ZH", Language::cn}})
        EXPECT_EQ(GlobalData::LanguageForCulture(c.code), c.language) << c.code;
}

TEST_F(GlobalDataTest, LanguageChangeRefillsLiveScreensAndSkipsDestroyedOnes) {
    LoadWords("tables/Words.xml");
    global.languegeType = Language::en;
    auto* first = engine::GameObject::Create("First")->AddComponent<WordScreen>();
    engine::GameObject* goneObject = engine::GameObject::Create("Gone");
    auto* gone = goneObject->AddComponent<WordScreen>();
    TextGroup goneTexts, firstTexts;
    global.AddUi(first);
    // Registering the same screen again must not add it twice: three calls leave two screens.
    global.AddUi(first);
    global.AddUi(gone);
    global.AddTexts(&firstTexts, first);
    global.AddTexts(&goneTexts, gone);
    EXPECT_EQ(global.registeredScreenCount(), 2);
    engine::Destroy(goneObject);
    // The world is stepped so that the destruction is complete before the language changes.
    world.Step(1);
    global.ChangeLangue(Language::jp);
    EXPECT_EQ(first->text, "こんにちは");
    EXPECT_EQ(first->refreshes, 1);
    // The change itself drops the destroyed screen from the list, which goes from 2 to 1.
    EXPECT_EQ(global.registeredScreenCount(), 1);
    global.SetChangeLanguage();
    // Text groups follow the component they were added with: the group of the destroyed one gets
    // no call, although the group itself still exists.
    EXPECT_EQ(firstTexts.fonts, 1);
    EXPECT_EQ(goneTexts.fonts, 0);
    // The choice is stored even when it does not change.
    global.ChangeLangue(Language::jp);
    EXPECT_EQ(BaseSave::CommonLoadBinary<int>(GlobalData::LanguageSaveKey), static_cast<int>(Language::jp));
    // Just one more refresh is allowed across SetChangeLanguage() and the repeated choice.
    EXPECT_EQ(first->refreshes, 2);
}

TEST_F(GlobalDataTest, IndonesianUsesTheEnglishFont) {
    // Indonesian has no font entry of its own and must return the very same font as entry 2.
    global.languegeType = Language::id;
    ASSERT_TRUE(global.GetCurrentLanguageFont());
    EXPECT_EQ(global.GetCurrentLanguageFont(), global.textBoxLanguegeFont[2]);
    global.languegeType = Language::jp;
    EXPECT_EQ(global.GetCurrentLanguageFont()->name, "Fonts/nishiki-teki SDF");
}

TEST_F(GlobalDataTest, DrawResultsOfflineRewardsAndObjectLookup) {
    global.SetReward(2, RewardType::Unit, 5, 1);
    global.SetReward(0, RewardType::Piece, 3, 10);
    ASSERT_EQ(global.Rewards().size(), 2u);
    // Results keep the order of the calls and are not sorted by their number: 2 was set first and
    // stays first.
    EXPECT_EQ(global.Rewards()[0].first, 2);
    EXPECT_EQ(global.Rewards()[1].second.rewardKind, 3);
    global.ClearReward();
    EXPECT_TRUE(global.Rewards().empty());
    global.offReward[1].SetReward(RewardType::Money, 2, 40);
    global.offlineRewardCount = 3;
    global.InitOfflineReward();
    EXPECT_EQ(global.offlineRewardCount, 0);
    // Resetting clears the counter and sets the amount to -1, but leaves the kind as it was.
    EXPECT_EQ(global.offReward[1].rewardKind, 2);
    EXPECT_EQ(global.offReward[1].rewardCount, -1);
    auto* screen = engine::GameObject::Create("UserManager")->AddComponent<WordScreen>();
    EXPECT_EQ(GlobalData::FindObjectScript<WordScreen>("UserManager"), screen);
    // An unknown object name gives null, so callers have to check the result.
    EXPECT_EQ(GlobalData::FindObjectScript<WordScreen>("Nobody"), nullptr);
}

} // namespace

} // namespace common_GlobalDataTest
