// The shop and the rewards-received popup in the lobby in every language: the offers with one sold
// out and the draws with their badges, the gem packs, the gold exchange with the starter package and
// the developer layer, and the popup showing every reward type. Each shown text fits its box,
// everything drawn outside a list's viewport lies on the screen, and the glyphs of a few texts are
// really drawn, read back from the picture. The pictures (Korean and English) are for a person to
// look at, in the build folder's "screenshots/shop".
#include "ShopTest.h"

#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Rect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

#include <filesystem>
#include <functional>

namespace {

using engine::GameObject;
using engine::test::PictureFile;
using Language = GlobalData::LanguegeType;

// A rectangle in picture pixels from the top left.
struct Area {
    int x0, y0, x1, y1;
};

Area AreaOf(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
    const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
    return {static_cast<int>(low.x), 1920 - static_cast<int>(high.y), static_cast<int>(high.x),
            1920 - static_cast<int>(low.y)};
}

// The bright pixels of a text's box: its glyphs (white or gold on the dark boxes).
int Ink(const PictureFile& picture, const engine::Text& text) {
    const Area area = AreaOf(*text.rectTransform());
    return picture.Count(std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, 1080),
                         std::min(area.y1, 1920),
                         [](const PictureFile::Pixel& p) { return p.r > 200 && p.g > 170 && p.b > 60; });
}

class ShopPictureTest : public shop::test::ShopTest {
protected:
    struct View {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
        // The screen the view shows and the texts whose glyphs the picture must show.
        const char* root;
        std::function<std::vector<const engine::Text*>()> inked;
    };

    ShopPictureTest() {
        data().userInfo.nickName = "Nova";
        data().userInfo.userLevel = 12;
        goods().gold = 48250;
        goods().vel = 730;
        goods().tiket = {3, 12, 0, 1};
        OpenLobby();
        Settle();
        shop().ButtonFuntion("DayMarket1", "");
        Settle();
        folder = ScreenshotFolder("shop");
    }

    static engine::Text* Text(const SimpleUI& screen, int index) { return TextOf(screen, index); }

    // Every shown text under `root` within its box.
    static void ExpectTextsFit(const GameObject& root, const std::string& what) {
        for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            if (text->text.empty()) continue;
            const engine::Rect box = text->rectTransform()->rect();
            for (const engine::TextLine& line : text->Lines(box.width))
                EXPECT_LE(line.width, box.width)
                    << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
            EXPECT_LE(text->preferredHeight(), box.height)
                << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
        }
    }
    // Graphics inside a list's viewport are clipped to it; the others lie on the screen.
    static void ExpectOnScreen(const GameObject& root, const std::string& what) {
        for (const engine::Graphic* graphic : root.GetComponentsInChildren<engine::Graphic>()) {
            if (graphic->GetComponentInParent<engine::RectMask2D>()) continue;
            const Area area = AreaOf(*graphic->rectTransform());
            EXPECT_TRUE(area.x0 >= 0 && area.y0 >= 0 && area.x1 <= 1080 && area.y1 <= 1920)
                << what << ": " << graphic->gameObject()->name << " at " << area.x0 << "," << area.y0 << " to "
                << area.x1 << "," << area.y1;
        }
    }
    // Every shown text under a list's viewport lies within it.
    static void ExpectInsideLists(const GameObject& root, const std::string& what) {
        for (const engine::RectMask2D* mask : root.GetComponentsInChildren<engine::RectMask2D>()) {
            const Area view = AreaOf(*mask->gameObject()->rectTransform());
            for (const engine::Text* text : mask->gameObject()->GetComponentsInChildren<engine::Text>()) {
                if (text->text.empty()) continue;
                const Area area = AreaOf(*text->rectTransform());
                const bool inside = area.x0 >= view.x0 && area.x1 <= view.x1;
                EXPECT_TRUE(inside) << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
            }
        }
    }

    std::filesystem::path folder;
};

TEST_F(ShopPictureTest, TheShopAndTheRewardsPopupFitTheirTextsOnTheScreenInEveryLanguage) {
    const std::vector<RewardInfo> everyType{
        {RewardType::Money, 0, 5000}, {RewardType::Money, 1, 300},    {RewardType::Scroll, 1, 20},
        {RewardType::Tiket, 2, 3},    {RewardType::Piece, 7, 10},     {RewardType::Unit, 9, 3},
        {RewardType::Equipment, 11, 2}, {RewardType::ETC, 1, 420},
    };
    const View views[] = {
        {"Offers",
         [] {
             main().toggles[MainPopup::StoreTab]->SetIsOn(true);
             shop().uiObjs[0]->SetAnchoredPosition({0.0f, 0.0f});
         }, [] { main().toggles[MainPopup::MainTab]->SetIsOn(true); }, "ShopPopup",
         [] {
             return std::vector<const engine::Text*>{Text(shop(), 2), Text(shop(), 3), Text(shop(), 49),
                                                     Text(shop(), 41)};
         }},
        {"GemPacks", [] { topBar().ButtonFuntion("Jem", ""); }, [] { main().toggles[MainPopup::MainTab]->SetIsOn(true); },
         "ShopPopup", [] { return std::vector<const engine::Text*>{Text(shop(), 8)}; }},
        {"GoldExchange",
         [] {
             topBar().ButtonFuntion("Gold", "");
             shop().contentUnlockLayer->SetActive(true);
         },
         [] {
             shop().contentUnlockLayer->SetActive(false);
             main().toggles[MainPopup::MainTab]->SetIsOn(true);
         },
         "ShopPopup", [] { return std::vector<const engine::Text*>{Text(shop(), 21), Text(shop(), 0)}; }},
        {"Rewards", [&everyType] { rewardPopup().SetRewardsOpen(5000, 300, everyType); },
         [] { rewardPopup().SetClosePopUp(0); }, "RewardPopup",
         [] {
             return std::vector<const engine::Text*>{
                 Text(rewardPopup(), 0), Text(rewardPopup(), 1),
                 Text(*rewardPopup().scrollslots[4]->GetComponent<RewardSlot>(), RewardSlot::NameText)};
         }},
    };
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<Language>(language));
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        for (const View& view : views) {
            view.open();
            // Long enough for the list's reveal and the top bar's counters.
            world.Step(180);
            const std::string what = std::string(view.name) + " " + code;
            const GameObject& root = *GameObject::Find(view.root);
            ExpectTextsFit(root, what);
            ExpectOnScreen(root, what);
            ExpectInsideLists(root, what);
            const std::filesystem::path file = folder / ("Shop_" + std::string(view.name) + "_" + code + ".png");
            ASSERT_TRUE(engine::Screenshot(file.string())) << file;
            const PictureFile picture(file);
            ASSERT_TRUE(picture.loaded()) << file;
            for (const engine::Text* text : view.inked()) {
                ASSERT_FALSE(text->text.empty()) << what << ": " << text->gameObject()->name;
                EXPECT_GT(Ink(picture, *text), 40) << what << ": the glyphs of \"" << text->text << "\"";
            }
            if (code != "kr" && code != "en") std::filesystem::remove(file);
            view.close();
            world.Step();
        }
    }
}

} // namespace
