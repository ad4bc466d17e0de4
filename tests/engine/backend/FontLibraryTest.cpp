/*
 * Checks how a text gets its font face: its characters, font name and language settle the script,
 * the script names an installed face, and a font with a file of its own goes before both. The
 * faces come from the machine, so these tests need fonts installed for each of the five scripts.
 */
#include "engine/backend/FontLibrary.h"

#include "engine/ui/Font.h"

#include <gtest/gtest.h>

namespace engine::engine_backend_FontLibraryTest {
namespace {

TEST(FontLibrary, TheScriptFollowsTheWritingThenTheFontThenTheLanguage) {
    struct Case {
        const char* text;
        const char* font;
        SystemLanguage language;
        TextScript script;
    };
    // Hangul and kana settle the script whatever the language is. Characters shared by Chinese and
    // Japanese do not, so the font's name decides, then the language, and with English the result
    // is simplified Chinese. A star is not covered by Latin and ends there too.
    const Case cases[] = {
        {"Hello", "", SystemLanguage::English, TextScript::Latin},
        {"Selamat datang", "", SystemLanguage::Indonesian, TextScript::Latin},
        {"Ça coûte 5 € — oui", "", SystemLanguage::French, TextScript::Latin},
        {"전투 시작 10", "", SystemLanguage::English, TextScript::Korean},
        {"バトル開始", "", SystemLanguage::Korean, TextScript::Japanese},
        {"開始", "", SystemLanguage::English, TextScript::ChineseSimplified},
        {"開始", "", SystemLanguage::ChineseTraditional, TextScript::ChineseTraditional},
        {"開始", "", SystemLanguage::Japanese, TextScript::Japanese},
        {"開始", "NotoSansTC-Medium", SystemLanguage::English, TextScript::ChineseTraditional},
        {"开始", "NotoSansSC-Medium SDF", SystemLanguage::ChineseTraditional, TextScript::ChineseSimplified},
        {"★ 3", "", SystemLanguage::English, TextScript::ChineseSimplified},
    };
    for (const Case& c : cases) {
        const auto font = Font::Create(c.font);
        EXPECT_EQ(FontLibrary::ScriptFor(c.text, font.get(), c.language), c.script) << c.text;
    }
}

TEST(FontLibrary, EveryScriptHasAnInstalledFaceThatOpens) {
    for (TextScript script : {TextScript::Latin, TextScript::Korean, TextScript::Japanese,
                              TextScript::ChineseSimplified, TextScript::ChineseTraditional}) {
        // Empty when no face is found, so it is checked before it is dereferenced.
        const auto face = FontLibrary::Face(script);
        ASSERT_TRUE(face) << static_cast<int>(script);
        EXPECT_NE(FontLibrary::Open(*face, 24, 0), nullptr) << face->path;
    }
}

TEST(FontLibrary, ATextsOwnFontFileWinsWhenItExists) {
    const auto latin = FontLibrary::Face(TextScript::Latin);
    ASSERT_TRUE(latin);
    // The file is a Latin face and the text Korean, so getting this path back shows that the file
    // goes before the writing.
    const auto own = Font::Create("Own", latin->path);
    EXPECT_EQ(FontLibrary::FaceFor(own.get(), "안녕"), (FontFace{latin->path, 0}));
    // With no such file the choice falls back to the script of the text, here Korean.
    const auto missing = Font::Create("Missing", "Fonts/NoSuchFont.ttf");
    EXPECT_EQ(FontLibrary::FaceFor(missing.get(), "안녕"), FontLibrary::Face(TextScript::Korean));
}

} // namespace
} // namespace engine::engine_backend_FontLibraryTest
