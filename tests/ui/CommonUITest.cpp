/*
 * Opens the notice of CommonUI over a plain lobby background and checks its message, its closing
 * button and the fit of its texts. The fixture builds the canvas and the notice anew for each test
 * and keeps a pointer to the notice. The tests drive it through OpenNotFunc and read its text
 * fields directly, and the language test also writes one picture per language.
 */
#include "UiTest.h"

#include "engine/backend/Screenshot.h"
#include "scenes/CommonUITemplate.h"
#include "ui/CommonUI.h"

#include <filesystem>

namespace ui_CommonUITest {

namespace {

using engine::GameObject;
using Language = GlobalData::LanguegeType;

class CommonUITest : public ui::test::UiTest {
protected:
    CommonUITest() {
        // The words are loaded before the notice is built, and one step runs before a test touches
        // it.
        LoadShippedWords();
        GameObject* canvas = UiKit::Canvas("LobbyCanvas", 10);
        UiKit::Image(UiKit::Fill("LobbyBackground", canvas->transform()), {0.25f, 0.4f, 0.3f, 1.0f});
        notice = engine::Instantiate(BuildCommonUI, canvas->transform())->GetComponent<CommonUI>();
        world.Step();
    }

    // Every line of the text fits the width of its rectangle, and the lines its height.
    static void ExpectInside(const engine::Text& text, const std::string& what) {
        // The lines are laid out at the box's own width, so the width check catches a line that
        // could not be kept within it. The height check catches a text that breaks into too many
        // lines.
        const engine::Rect box = text.rectTransform()->rect();
        for (const engine::TextLine& line : text.Lines(box.width))
            EXPECT_LE(line.width, box.width) << what << ": \"" << text.text << "\"";
        EXPECT_LE(text.preferredHeight(), box.height) << what << ": \"" << text.text << "\"";
    }

    CommonUI* notice = nullptr;
};

TEST_F(CommonUITest, TheNoticeShowsTheMessageOfItsIndexAndItsButtonClosesIt) {
    EXPECT_FALSE(notice->notFunc->activeSelf());
    notice->OpenNotFunc(1);
    EXPECT_TRUE(notice->notFunc->activeSelf());
    EXPECT_EQ(notice->notFuncText->text, "No package on sale now.");
    EXPECT_EQ(notice->doneText->text, "OK");
    notice->OpenNotFunc(0);
    EXPECT_EQ(notice->notFuncText->text, "Not available yet.");
    // The expected text depends on the call before: index 0 wrote this message, and index 5 leaves
    // it standing.
    notice->OpenNotFunc(5);
    EXPECT_EQ(notice->notFuncText->text, "Not available yet.") << "another index keeps the message";
    finger.Click("DoneBtn");
    EXPECT_FALSE(notice->notFunc->activeSelf());
}

TEST_F(CommonUITest, TheNoticeFitsItsTextsInEveryLanguage) {
    const std::filesystem::path folder = ScreenshotFolder("ui");
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        // The language is set on the field directly, so the notice has to be opened again
        // afterwards for its texts to be checked in that language.
        GlobalData::Instance().languegeType = static_cast<Language>(language);
        for (int index : {0, 1}) {
            notice->OpenNotFunc(index);
            const std::string what =
                std::string(GlobalData::LanguageNames[language]) + " notice " + std::to_string(index);
            ExpectInside(*notice->notFuncText, what);
            ExpectInside(*notice->doneText, what);
        }
        // The notice still shows index 1 here, so the picture holds that message.
        world.Step();
        const std::filesystem::path picture =
            folder / ("CommonUI_" + std::string(GlobalData::LanguageNames[language]) + ".png");
        EXPECT_TRUE(engine::Screenshot(picture.string()));
    }
}

} // namespace

} // namespace ui_CommonUITest
