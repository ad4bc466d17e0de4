/*
 * Walks the open lobby through its views in each language, measures the layout, saves a picture of
 * each view and reads it back to see that glyphs were drawn. The fixture fills the global player
 * data first and loads the lobby after it, so one scene serves a whole test and a view has to be
 * closed before the next one opens. Layout boxes are turned into picture pixels, so that the same
 * box serves both the screen check and the ink count. The second test drives the side menu with
 * clicks and saves pictures without reading them back.
 */
#include "LobbyTest.h"

#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Rect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

#include <filesystem>
#include <functional>

namespace ui_LobbyPictureTest {

namespace {

using engine::GameObject;
using engine::test::PictureFile;
using Language = GlobalData::LanguegeType;

// The lobby of a played-in account in every language and every view of its own: each shown text
// fits its box, everything drawn (outside a list's viewport) lies on the screen, and the glyphs of a
// few texts are really drawn, read back from the picture. The pictures are for a person to look
// at, in "screenshots/lobby" of the build folder.
class LobbyPictureTest : public ui::test::LobbyTest {
protected:
    // The views share one loaded scene, so close has to undo what open did, or the next view would
    // be measured and pictured with this one still over it.
    struct View {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
        // Texts whose glyphs the picture must show.
        std::function<std::vector<const engine::Text*>()> inked;
    };
    // A rectangle in picture pixels (from the top left).
    struct Box {
        // Left, top, right, bottom; y grows downwards, so y0 is the upper edge.
        int x0, y0, x1, y1;
    };

    // The lobby's Starts run inside OpenLobby, so the player, the goods and the party are filled
    // in before it. Hero 3 takes campaign place 0 and a unit of index 13 and level 12 takes place
    // 1, which gives the main screen two members to label.
    LobbyPictureTest() {
        UserInfo& user = data().userInfo;
        user.nickName = "Nova";
        user.userLevel = 12;
        user.levelExperience = 40;
        user.campaignStage = 12;
        data().choiceStage = 12;
        goods().nowEnergy = 25;
        goods().gold = 48250;
        goods().vel = 730;
        std::shared_ptr<Unit> hero = data().heroList[3];
        hero->isOwn = true;
        hero->level = 7;
        hero->tier = 2;
        (*hero->slotIndexs)[static_cast<std::size_t>(StageType::CampaignStage)] = 0;
        CommonStatusInfo::SlotIndexs slots = CommonStatusInfo::NoSlots;
        slots[static_cast<std::size_t>(StageType::CampaignStage)] = 1;
        data().ownItemList[ItemType::Unit][13].push_back(std::make_shared<Item>(13, 0, 0, 12, 1, slots));
        OpenLobby();
        Settle();
        folder = ScreenshotFolder("lobby");
    }

    static engine::Text* Text(const SimpleUI& screen, int index) { return TextOf(screen, index); }
    static GameObject* Canvas() { return GameObject::Find("MainCanvas"); }

    // Corner 0 is the lower left and corner 2 the upper right, which is enough for an unrotated
    // rectangle.
    static Box BoxOf(const engine::RectTransform& rect) {
        engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
        const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
        // Screen y counts up from the bottom and picture y down from the top, so the two edges
        // swap: a box from y 1800 to 1900 becomes y0 = 20 and y1 = 120. The casts cut towards
        // zero, so an overhang of less than one pixel (x = -0.5 becomes 0) still counts as on the
        // screen.
        return {static_cast<int>(low.x), 1920 - static_cast<int>(high.y), static_cast<int>(high.x),
                1920 - static_cast<int>(low.y)};
    }

    // Checks width and height apart, because wrapping alone can't save every text: a line that
    // can't be broken further may still be too wide, and a text that wraps well may need more
    // lines than its box is high.
    void ExpectTextsFit(const std::string& what) const {
        for (const engine::Text* text : Canvas()->GetComponentsInChildren<engine::Text>()) {
            if (text->text.empty()) continue;
            const engine::Rect box = text->rectTransform()->rect();
            for (const engine::TextLine& line : text->Lines(box.width))
                EXPECT_LE(line.width, box.width)
                    << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
            EXPECT_LE(text->preferredHeight(), box.height)
                << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
        }
    }

    // Graphics inside a list's viewport are clipped to it; the flying icons may start anywhere.
    void ExpectOnScreen(const std::string& what) const {
        const GameObject* effects = GameObject::Find("EffectLayer");
        for (const engine::Graphic* graphic : Canvas()->GetComponentsInChildren<engine::Graphic>()) {
            if (graphic->GetComponentInParent<engine::RectMask2D>()) continue;
            if (graphic->transform()->IsChildOf(effects->transform())) continue;
            const Box box = BoxOf(*graphic->rectTransform());
            // The edges themselves are allowed: a background from 0,0 to 1080,1920 fills the
            // portrait screen exactly and passes.
            EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= 1080 && box.y1 <= 1920)
                << what << ": " << graphic->gameObject()->name << " at " << box.x0 << "," << box.y0 << " to " << box.x1
                << "," << box.y1;
        }
    }

    // The bright pixels of the text's box: its glyphs (the lobby's texts are white or gold on dark).
    static int Ink(const PictureFile& picture, const engine::Text& text) {
        const Box box = BoxOf(*text.rectTransform());
        // The box is cut to the picture first, so that no pixel outside it is asked for. White
        // (255, 255, 255) and a light gold such as (255, 200, 80) count as ink; a grey of (120,
        // 120, 120) fails on red already.
        return picture.Count(std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, 1080), std::min(box.y1, 1920),
                             [](const PictureFile::Pixel& p) { return p.r > 200 && p.g > 170 && p.b > 60; });
    }

    std::filesystem::path folder;
};

TEST_F(LobbyPictureTest, EveryViewOfTheLobbyFitsItsTextsOnTheScreenInEveryLanguage) {
    UserManager& bar = topBar();
    // Where open and close send the same button name, that button is a toggle, so exactly one
    // press each way keeps the views in step. The others have a close command of their own, or
    // just hide the object that was shown.
    const View views[] = {
        {"Main", [] {}, [] {},
         [] {
             // The lookup runs when inked is called, after the view has opened, and not when this
             // table is built.
             return std::vector<const engine::Text*>{Text(main(), 3), Text(main(), 7), Text(main(), 0)};
         }},
        {"SideMenu", [&bar] { bar.ButtonFuntion("AllMenuOpenBtn", ""); },
         [&bar] { bar.ButtonFuntion("AllMenuOpenBtn", ""); },
         [] { return std::vector<const engine::Text*>{Text(options(), 4)}; }},
        {"Growth", [&bar] { bar.ButtonFuntion("GrowthRewardOpenCloseBtn", ""); },
         [&bar] { bar.ButtonFuntion("GrowthRewardOpenCloseBtn", ""); },
         [] {
             return std::vector<const engine::Text*>{Text(topBar(), 19), Text(topBar(), 23)};
         }},
        {"EventProduct", [&bar] { bar.ButtonFuntion("EventProductBtn", ""); },
         [&bar] { bar.ButtonFuntion("EventProductBtn", ""); },
         [] { return std::vector<const engine::Text*>{Text(topBar(), 20)}; }},
        {"Energy", [&bar] { bar.ButtonFuntion("Energy", ""); }, [&bar] { bar.ButtonFuntion("CloseEnergyPopup", ""); },
         [] {
             return std::vector<const engine::Text*>{Text(topBar(), 13), Text(topBar(), 16)};
         }},
        {"BuyJem", [&bar] { bar.SetOpenEnterGoods(1); }, [&bar] { bar.ButtonFuntion("CloseBtn", ""); },
         [] { return std::vector<const engine::Text*>{Text(topBar(), 17)}; }},
        {"NickName", [&bar] { bar.SetTutorialUserNickName(); },
         [&bar] { bar.uiObjs[1]->gameObject()->SetActive(false); },
         [] { return std::vector<const engine::Text*>{Text(topBar(), 27)}; }},
        {"SameName", [&bar] { bar.uiObjs[2]->gameObject()->SetActive(true); },
         [&bar] { bar.ButtonFuntion("SetNickSameNameBtn", ""); },
         [] { return std::vector<const engine::Text*>{Text(topBar(), 29)}; }},
        {"LevelUp", [] { levelUp().SetOpenPopUp(); }, [] { levelUp().SetClosePopUp(0); },
         [] { return std::vector<const engine::Text*>{Text(levelUp(), 0)}; }},
        {"Tooltip", [] { IconExplainPopup::instance->OpenIconExplan(RewardInfo(RewardType::Unit, 13, 1)); },
         [] { IconExplainPopup::instance->SetClosePopUp(0); },
         [] {
             return std::vector<const engine::Text*>{Text(*IconExplainPopup::instance, 0),
                                                     Text(*IconExplainPopup::instance, 3)};
         }},
        {"Options", [] { options().SetOpenPopUp(); }, [] { options().SetClosePopUp(0); },
         [] {
             return std::vector<const engine::Text*>{Text(options(), 3), Text(options(), 5)};
         }},
        {"PartyStandIn", [] { Named<SimpleUI>("PartyPopup").SetOpenPopUp(); },
         [] { Named<SimpleUI>("PartyPopup").SetClosePopUp(0); },
         [] { return std::vector<const engine::Text*>{Text(Named<SimpleUI>("PartyPopup"), 1)}; }},
        {"StandIn", [] { Named<SimpleUI>("MergePopup").SetOpenPopUp(); },
         [] { Named<SimpleUI>("MergePopup").SetClosePopUp(0); },
         [] { return std::vector<const engine::Text*>{Text(Named<SimpleUI>("MergePopup"), 0)}; }},
    };
    // The language changes once per outer round, while the lobby stays loaded, so texts already on
    // the screen have to follow the change as well as those of views opened later.
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<Language>(language));
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        for (const View& view : views) {
            view.open();
            // Lets the opened view run two frames before it is measured and pictured.
            world.Step(2);
            const std::string what = std::string(view.name) + " " + code;
            ExpectTextsFit(what);
            ExpectOnScreen(what);
            // View and language are both in the name, so no picture of this test overwrites
            // another.
            const std::filesystem::path file = folder / ("Lobby_" + std::string(view.name) + "_" + code + ".png");
            ASSERT_TRUE(engine::Screenshot(file.string())) << file;
            // Reads the file back from the disk, so the count below covers the drawing and the
            // saving together.
            const PictureFile picture(file);
            ASSERT_TRUE(picture.loaded()) << file;
            for (const engine::Text* text : view.inked()) {
                // An empty text has no glyphs, so bright pixels behind it could otherwise pass for
                // its ink.
                ASSERT_FALSE(text->text.empty()) << what << ": " << text->gameObject()->name;
                // The count takes in the whole box, so 40 pixels only tell drawn text from none;
                // they don't prove that each letter is there.
                EXPECT_GT(Ink(picture, *text), 40) << what << ": the glyphs of \"" << text->text << "\"";
            }
            view.close();
            world.Step();
        }
    }
}

// The side menu opens a popup; once that closes, the menu is still over the main screen, and the
// next tab closes it, so that the shop, hero and bag screens show without it. In every language.
TEST_F(LobbyPictureTest, TheSideMenuClosesWhenAnotherTabOpensAfterItsPopupClosed) {
    const char* tabs[] = {"StoreTogle", "HeroTogle", "InventoryTogle"};
    // A click, two frames, then Settle's rounds of server replies, because some screens open only
    // once their request is answered.
    const auto tap = [this](const char* name) {
        world.Click(name);
        world.Step(2);
        Settle();
    };
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<Language>(language));
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        for (const char* tab : tabs) {
            const std::string what = std::string(tab) + " " + code;
            // Each round starts from the main tab, since the round before ended on another one.
            tap("MainTogle");
            tap("AllMenuOpenBtn");
            // The menu button is a toggle, so this also shows that the round before left the menu
            // closed.
            ASSERT_TRUE(topBar().IsOpenMenu()) << what;
            tap("OptionBtn");
            ASSERT_TRUE(options().popupActive()) << what;
            // Closes the popup by a call and not by a tap, so no click falls on the menu beneath
            // it.
            options().SetClosePopUp(0);
            world.Step(2);
            EXPECT_TRUE(topBar().IsOpenMenu()) << what << ": closing the popup leaves the menu open";
            tap(tab);
            EXPECT_FALSE(topBar().IsOpenMenu()) << what;
            ExpectTextsFit(what);
            const std::filesystem::path file = folder / ("Lobby_SideMenuThen" + std::string(tab) + "_" + code + ".png");
            ASSERT_TRUE(engine::Screenshot(file.string())) << file;
        }
    }
    // Ends on kr and not on the last language of the loop, as the language lives in a global
    // object that outlasts this scene.
    GlobalData::Instance().ChangeLangue(Language::kr);
}

} // namespace

} // namespace ui_LobbyPictureTest
