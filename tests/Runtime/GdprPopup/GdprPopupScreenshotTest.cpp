/*
 * Photographs the consent popup layer by layer and its start layer in six languages, checking that
 * texts fit their boxes and that the panel has bright glyph pixels. The fixture loads the system
 * table and puts a coloured backdrop on the canvas; a test then builds the popup, opens a layer
 * and hands it to ShootLayer. The language test goes through several popups on one canvas, so each
 * is taken down before the next is built.
 */
#include "GdprPopupScene.h"

#include "Runtime/ClassInitializer/ClassInitializer.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/GdprPopup/GdprPopup.h"
#include "Runtime/UI/WidgetTest.h"
#include "engine/core/Object.h"

#include <map>
#include <string>

namespace Runtime_GdprPopup_GdprPopupScreenshotTest {

using engine::test::PictureFile;
using KesDB::Core::TableService;
using KesUtil::Disabled::GdprPopup;

namespace {

// The start layer's texts in the game's six languages.
const std::map<std::string, std::map<std::string, std::string>> StartTexts = {
    {"kr",
     {{"StartTitle", "개인정보 보호"},
      {"StartMessage",
       "게임 개선을 위해 분석 도구를 사용하고 맞춤형 광고를 보여줄 수 있습니다. 모두 동의하거나 설정에서 "
       "선택할 수 있습니다."},
      {"AgreeButtonText", "모두 동의"},
      {"OptionButtonText", "설정"},
      {"HowButtonText", "데이터 사용 방법"}}},
    {"jp",
     {{"StartTitle", "プライバシー"},
      {"StartMessage",
       "ゲームの改善のために分析を使い、あなたに合わせた広告を表示することがあります。すべてに同意するか、"
       "設定で選べます。"},
      {"AgreeButtonText", "すべてに同意"},
      {"OptionButtonText", "設定"},
      {"HowButtonText", "データの使い方"}}},
    {"en", GdprEnglishTexts()},
    {"cn",
     {{"StartTitle", "隐私"},
      {"StartMessage", "我们使用分析工具改进游戏，并可能展示个性化广告。你可以全部同意，或在设置中选择。"},
      {"AgreeButtonText", "全部同意"},
      {"OptionButtonText", "设置"},
      {"HowButtonText", "我们如何使用数据"}}},
    {"tc",
     {{"StartTitle", "隱私"},
      {"StartMessage", "我們使用分析工具改進遊戲，並可能顯示個人化廣告。你可以全部同意，或在設定中選擇。"},
      {"AgreeButtonText", "全部同意"},
      {"OptionButtonText", "設定"},
      {"HowButtonText", "我們如何使用資料"}}},
    {"id",
     {{"StartTitle", "Privasimu"},
      {"StartMessage",
       "Kami memakai analitik untuk memperbaiki permainan dan dapat menampilkan iklan yang dipersonalisasi. "
       "Kamu bisa menyetujui semuanya atau memilih di pengaturan."},
      {"AgreeButtonText", "Setujui semua"},
      {"OptionButtonText", "Pengaturan"},
      {"HowButtonText", "Cara kami memakai data"}}},
};

class GdprPopupScreenshotTest : public WidgetTest {
protected:
    GdprPopupScreenshotTest() {
        // The table service is static state that outlives a test, so it is reset before loading
        // and again in the destructor.
        TableService::Reset();
        TableService::Load([](const KesDB::Result&) {});
        engine::GameObject* lobby = test_canvas::FullScreen("Lobby", canvas);
        // This colour fills the area beside the panel, where ShootLayer expects no Bright pixel,
        // so it has to stay below that threshold.
        lobby->AddComponent<engine::Image>()->color = {0.2f, 0.35f, 0.55f, 1};
    }
    ~GdprPopupScreenshotTest() override { TableService::Reset(); }

    GdprPopup* Build(const std::map<std::string, std::string>& texts) {
        return BuildGdprPopup(canvas, std::make_shared<RecordingServices>(), texts);
    }
    void TearDownPopup(GdprPopup* popup) {
        // The initializer is shut down while the popup it started still exists. The objects go
        // next, and a frame passes before another popup is built, because ShootLayer finds "Panel"
        // by name and must not meet the old one.
        KesUtil::ClassInitializer::ClassInitializer::Instance()->Deinitialize();
        engine::Destroy(popup->gameObject());
        engine::Destroy(engine::GameObject::Find("ClassInitializer"));
        world.Step();
    }

    // Checks that the shown texts fit their boxes, shoots, and checks that the panel has glyphs.
    void ShootLayer(GdprPopup* popup, const std::string& file) {
        // The frame step comes first so that measuring and shooting both see the layer the caller
        // has just opened.
        world.Step();
        for (engine::Text* text : popup->GetComponentsInChildren<engine::Text>())
            EXPECT_TRUE(Fits(*text)) << file << ": " << text->name() << " \"" << text->text << "\"";
        const PictureFile shot = Shoot(file);
        // A failed assertion leaves only this method; the calling test still goes on to its next
        // picture.
        ASSERT_TRUE(shot.loaded()) << file;
        const ScreenBox panel = BoxOf(*engine::GameObject::Find("Panel"));
        EXPECT_GT(shot.Count(panel.x0, panel.y0, panel.x1, panel.y0 + 700, Bright), 1000) << file;
        EXPECT_EQ(shot.Count(0, 0, panel.x0 - 4, 1920, Bright), 0) << file << ": beside the panel";
    }
};

// One popup walks through its four layers without closing. Switching ads off changes the option
// picture and also decides the last one: with both switches on, CheckSetting would close the popup
// instead of showing the warning.
TEST_F(GdprPopupScreenshotTest, EveryLayer) {
    GdprPopup* popup = Build(GdprEnglishTexts());
    popup->Open();
    ShootLayer(popup, "gdpr_popup_start_en.png");
    popup->OpenHow();
    ShootLayer(popup, "gdpr_popup_how_en.png");
    popup->OpenOption();
    world.Click("AdsSwitch");
    ShootLayer(popup, "gdpr_popup_option_en.png");
    popup->CheckSetting();
    ShootLayer(popup, "gdpr_popup_warning_en.png");
}

TEST_F(GdprPopupScreenshotTest, TheStartLayerInEveryLanguage) {
    for (const auto& [language, texts] : StartTexts) {
        GdprPopup* popup = Build(texts);
        popup->Open();
        ShootLayer(popup, "gdpr_popup_start_" + language + ".png");
        TearDownPopup(popup);
    }
}

} // namespace

} // namespace Runtime_GdprPopup_GdprPopupScreenshotTest
