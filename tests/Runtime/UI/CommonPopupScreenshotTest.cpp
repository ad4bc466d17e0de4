/*
 * Lays the common popup out over a coloured lobby, takes a picture of each state and checks it by
 * measuring boxes and counting bright pixels. The fixture builds the scene, and ShootLayout holds
 * the cycle of opening, measuring, shooting and closing; the tests choose a layout before each
 * cycle. One test goes through the layouts in English, the other through the fullest content and
 * the two-button layout in each language of the table. A single popup object serves all the
 * pictures of a test, so each layout also has to clear what the one before it left.
 */
#include "CommonPopupScene.h"
#include "WidgetTest.h"

#include "Runtime/UI/CommonPopup.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <map>
#include <string>

namespace Runtime_UI_CommonPopupScreenshotTest {

using engine::test::PictureFile;
using KesUtil::UI::CommonPopup;

namespace {

// The data-transfer dialog's texts, as the data-migration utility shows them, in the game's six
// languages.
struct Texts {
    std::string title, message, sub, placeholder, left, right, bottom, waiting;
};
// The keys become part of the picture names. The map hands them out sorted, so the run goes cn,
// en, id, jp, kr, tc and not in the order written here.
const std::map<std::string, Texts> Languages = {
    {"kr",
     {"데이터 이전", "이전 코드를 입력하면 이전 기기의 데이터를 가져옵니다.", "코드는 24시간 동안 유효합니다.",
      "이전 코드", "가져오기", "취소", "고객 센터", "서버와 통신 중입니다..."}},
    {"jp",
     {"データ引き継ぎ", "引き継ぎコードで、以前の端末のデータを読み込みます。", "コードの有効期限は24時間です。",
      "引き継ぎコード", "読み込む", "キャンセル", "お問い合わせ", "サーバーと通信中です..."}},
    {"en",
     {"Data transfer", "Enter the transfer code to bring over the data of your old device.",
      "The code is valid for 24 hours.", "Transfer code", "Import", "Cancel", "Contact support",
      "Talking to the server..."}},
    {"cn",
     {"数据迁移", "输入迁移码即可导入旧设备上的数据。", "迁移码24小时内有效。", "迁移码", "导入", "取消", "联系客服",
      "正在与服务器通信..."}},
    {"tc",
     {"資料轉移", "輸入轉移碼即可匯入舊裝置上的資料。", "轉移碼24小時內有效。", "轉移碼", "匯入", "取消", "聯絡客服",
      "正在與伺服器通訊..."}},
    {"id",
     {"Transfer data", "Masukkan kode transfer untuk memindahkan data dari perangkat lamamu.",
      "Kode berlaku selama 24 jam.", "Kode transfer", "Impor", "Batal", "Hubungi dukungan", "Menghubungi server..."}},
};

class CommonPopupScreenshotTest : public WidgetTest {
protected:
    CommonPopupScreenshotTest() : popup(BuildCommonPopup(canvas)) {
        engine::GameObject* lobby = test_canvas::FullScreen("Lobby", canvas);
        lobby->AddComponent<engine::Image>()->color = {0.2f, 0.35f, 0.55f, 1};
        // The lobby joins the canvas after the popup and would be drawn over it; as the first
        // sibling it lies behind.
        lobby->transform()->SetAsFirstSibling();
        test_canvas::Label("LobbyTitle", lobby->transform(), {0, 760}, {900, 160}, 96, "Lobby");
    }

    // Opens the layout, checks that every shown text fits its box and the panel the screen, shoots
    // it and checks that glyphs are drawn in the message box and nothing beside the panel.
    void ShootLayout(const std::string& file, const std::string& language) {
        popup->Open();
        // A frame passes before anything is measured, so that the boxes below belong to the opened
        // layout.
        world.Step();
        for (engine::Text* text : popup->GetComponentsInChildren<engine::Text>())
            EXPECT_TRUE(Fits(*text)) << file << ": " << text->name() << " \"" << text->text << "\"";
        // The panel grows with its shown parts and longer texts, so its height is what could run
        // off the screen.
        const ScreenBox panel = BoxOf(*popup->popup);
        EXPECT_GE(panel.y0, 0) << file;
        EXPECT_LE(panel.y1, 1920) << file;
        const PictureFile shot = Shoot(file);
        ASSERT_TRUE(shot.loaded()) << file;
        const ScreenBox message = BoxOf(*popup->mainMessageText->gameObject());
        EXPECT_GT(shot.Count(message.x0, message.y0, message.x1, message.y1, Bright), 300) << file << " " << language;
        // The strips beside the panel end 4 pixels short of it, which keeps its border out of the
        // count: a panel from x 90 to 990 would give 0 to 86 and 994 to 1080.
        EXPECT_EQ(shot.Count(0, panel.y0, panel.x0 - 4, panel.y1, Bright), 0) << file << ": beside the panel";
        EXPECT_EQ(shot.Count(panel.x1 + 4, panel.y0, 1080, panel.y1, Bright), 0) << file << ": beside the panel";
        popup->Close();
    }

    CommonPopup* popup;
};

TEST_F(CommonPopupScreenshotTest, EveryLayout) {
    const Texts& en = Languages.at("en");
    const auto gem = engine::Resources::Load<engine::Sprite>("Sprites/Money/Money_Gem");
    const std::pair<const char*, std::function<void()>> layouts[] = {
        {"info", [&] { popup->Info(en.message, nullptr); }},
        {"confirm_text", [&] { popup->Confirm(en.message, en.left, nullptr); }},
        {"confirm_icon", [&] { popup->Confirm(en.message, gem, nullptr); }},
        {"no_button", [&] { popup->NoButton(en.message); }},
        {"dimmed", [&] { popup->Dimmed(en.waiting); }},
        {"select", [&] { popup->Select(en.message, en.left, en.right, nullptr, nullptr); }},
        {"input_close", [&] { popup->Input(en.message, en.left, "", en.placeholder, nullptr, [] {}); }},
        {"input", [&] { popup->Input(en.message, en.left, "7KQ2-M9XD", en.placeholder, nullptr); }},
    };
    // The two input rows differ in their close action: the empty lambda of "input_close" still
    // counts as one and brings the close button, which "input" goes without.
    for (const auto& [name, layout] : layouts) {
        layout();
        ShootLayout(std::string("common_popup_") + name + ".png", "en");
    }
    // BlockAndOpen opens the popup itself and hides the panel, so ShootLayout, which measures the
    // panel and the message, does not fit here.
    popup->BlockAndOpen();
    world.Step();
    const PictureFile blocked = Shoot("common_popup_block.png");
    ASSERT_TRUE(blocked.loaded());
    // The area is the whole canvas, so the lobby's title must be dimmed enough not to count as
    // bright either.
    EXPECT_EQ(blocked.Count(0, 0, 1080, 1920, Bright), 0) << "only the dimmed lobby shows";
}

TEST_F(CommonPopupScreenshotTest, TheFullestUseInEveryLanguage) {
    for (const auto& [language, t] : Languages) {
        // The layout call has to come first: it resets the parts that the add-ons below show, so
        // after them it would hide them again.
        popup->Input(t.message, t.left, "", t.placeholder, nullptr);
        popup->SetTitle(t.title);
        popup->SetSubMessage(t.sub);
        popup->SetBottomButton(t.bottom, nullptr);
        popup->SetCloseButton(nullptr);
        ShootLayout("common_popup_full_" + language + ".png", language);
        // Select drops the sub message, the field and the extra buttons of the full layout; the
        // title goes too and is set again.
        popup->Select(t.message, t.left, t.right, nullptr, nullptr);
        popup->SetTitle(t.title);
        ShootLayout("common_popup_select_" + language + ".png", language);
    }
}

} // namespace

} // namespace Runtime_UI_CommonPopupScreenshotTest
