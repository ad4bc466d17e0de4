/*
 * Takes a table of screen states through the languages and measures the laid-out result, texts
 * against their boxes and graphics against a 1080 by 1920 screen. The constructor prepares the
 * account and the canned replies and opens one lobby; for each shot the test closes what is open,
 * runs the opening, has its requests answered, lets the screen settle and then checks it. That
 * lobby serves the whole table in each language, so whatever a shot leaves open must be undone by
 * CloseAll. Pictures are saved but not compared with anything.
 */
#include "StageScreenTest.h"

#include "engine/backend/Screenshot.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "popups/party/UnitSlot.h"
#include "ui/CommonUI.h"
#include "ui/DestinyStoryPopup.h"
#include "ui/DungeonPopup.h"
#include "ui/EndlessPopup.h"
#include "ui/EndlessScorePopup.h"
#include "ui/IPStoryPopup.h"
#include "ui/RankPopup.h"
#include "ui/SideStagePopup.h"

#include <filesystem>
#include <functional>

namespace ui_StageScreensPictureTest {

namespace {

using engine::GameObject;
using Language = GlobalData::LanguegeType;

// Every stage screen shown with a played-in account, in each language: each text fits its box,
// everything drawn outside a list's viewport lies on the screen, and (in Korean and English) a
// picture of each screen for a person to look at, in "screenshots/stages" of the build folder.
class StageScreensPictureTest : public ui::test::StageScreenTest {
protected:
    // One screen state. The name goes into the failure messages and the picture's file name; the
    // second action defaults to doing nothing, so a row may leave it out.
    struct Shot {
        const char* name;
        std::function<void()> open;
        // What the player does once the screen shows.
        std::function<void()> then = [] {};
    };

    StageScreensPictureTest() {
        UserInfo& user = data().userInfo;
        user.nickName = "me";
        user.userLevel = 12;
        user.levelExperience = 40;
        user.campaignStage = 12;
        data().choiceStage = 12;
        goods().nowEnergy = 200;
        goods().vel = 50;
        goods().dungeonEntryScroll[0].useCount = 2;
        goods().dungeonEntryScroll[4].useCount = 1;
        for (int hero = 0; hero < 8; ++hero)
            OwnHero(hero);
        OwnHero(10, StageType::Season, 0);
        // Hero 2 is owned already from the loop; this call adds its season place. Places 0 and 2
        // are filled and place 1 is not set here, so the party is shown with a gap.
        OwnHero(2, StageType::Season, 2);
        data().dungeonDatas[0].score = 3500;
        data().dungeonDatas[0].rewardCount = 1;
        data().ipDungeon["ip_1"] = 4;
        data().destinyDungeon["destiny_0"] = 2;
        GlobalData::Instance().recentmyScore.SetRank("me", 7, 1234);
        // Replies write straight into GlobalData when the matching request is answered, so the
        // bonus heroes appear only if that request was sent.
        net.replies[NetWorkURLType::Get_SeasonBonus] = [] {
            for (int j = 0; j < 3; ++j)
                GlobalData::Instance().bonusUnits[static_cast<std::size_t>(j)].SetBonusUnit(j, 9 + j, 1.5f);
        };
        // One filler serves both rankings. The top three score 98000, 96500 and 95000. Of the
        // eleven rows around the player, the middle one, i = 5, is "me" at rank 45 with 5600 - 150
        // = 5450.
        const auto ranking = [] {
            GlobalData& g = GlobalData::Instance();
            const char* names[] = {"Arthur", "Luna", "Kai"};
            for (int i = 0; i < 3; ++i)
                g.userTop3Scores[static_cast<std::size_t>(i)].SetRank(names[i], i + 1, 98000 - 1500 * i);
            for (int i = 0; i < 11; ++i)
                g.user5RangeScroes[static_cast<std::size_t>(i)].SetRank(
                    i == 5 ? "me" : "Player" + std::to_string(40 + i), 40 + i, 5600 - 30 * i);
        };
        for (NetWorkURLType type : {NetWorkURLType::Get_GetSeasonRank, NetWorkURLType::Get_EndleesRank})
            net.replies[type] = ranking;
        // Comes last, because the lobby is built from the player state set above.
        OpenLobby();
    }

    // Runs the shot's opening, lets the requests it makes be answered and the screen settle.
    void Show(const Shot& shot) {
        shot.open();
        world.Step();
        net.ReplyAll();
        world.Step();
        // Waits for the replies and one more frame because it reaches into the opened screen, such
        // as the toggle of a unit slot. The 30 frames after it let the layout come to rest before
        // it is measured.
        shot.then();
        world.Step(30);
    }
    // The list of a screen scrolled to its end.
    static void ScrollToEnd(const SimpleUI& screen) {
        // The ScrollRect is looked up exactly two levels above the content, so this depends on how
        // the list is nested. A normalized position of 0 is the bottom and 1 the top.
        screen.scrollcontent->parent()
            ->parent()
            ->gameObject()
            ->GetComponent<engine::ScrollRect>()
            ->SetVerticalNormalizedPosition(0.0f);
    }
    // Besides the popups, three panels are switched off directly. One left open would show in the
    // next shot, and its texts would be reported under the wrong name. The closing step lets the
    // changes take effect before anything new opens.
    void CloseAll() {
        for (SimpleUI* screen : std::initializer_list<SimpleUI*>{
                 screens.stagePopup, screens.dungeonPopup, screens.seasonPopup, screens.rankPopup, screens.endlessPopup,
                 screens.destinyStoryPopup, screens.iPStoryPopup, screens.sideStagePopup})
            screen->SetClosePopUp(0);
        screens.stagePopup->FreeClearStagePopup->SetActive(false);
        screens.seasonPopup->pass_BuyPopup->SetActive(false);
        CommonUI::Instance().notFunc->SetActive(false);
        world.Step();
    }

    // No camera is passed, so world corners are read as screen pixels, the unit of the limits used
    // below.
    static engine::Vector2 Screen(const engine::Vector3& world) {
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, world);
    }

    void ExpectTextsFit(const std::string& what) {
        for (const engine::Text* text : screens.root->GetComponentsInChildren<engine::Text>()) {
            if (text->text.empty()) continue;
            const engine::Rect box = text->rectTransform()->rect();
            // The text is wrapped at the box width first, so a line is too wide only where it
            // cannot be broken, as with one long word. Too many lines are caught by the height
            // check instead.
            for (const engine::TextLine& line : text->Lines(box.width))
                EXPECT_LE(line.width, box.width)
                    << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
            EXPECT_LE(text->preferredHeight(), box.height)
                << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
        }
    }
    // Graphics inside a list's viewport are clipped to it; every other one lies on the screen.
    void ExpectOnScreen(const std::string& what) {
        for (const engine::Graphic* graphic : screens.root->GetComponentsInChildren<engine::Graphic>()) {
            if (graphic->GetComponentInParent<engine::RectMask2D>()) continue;
            engine::Vector3 corners[4];
            graphic->rectTransform()->GetWorldCorners(corners);
            // Corners run from the bottom left around the rectangle, so 0 and 2 are opposite ones
            // and give its full extent.
            const engine::Vector2 low = Screen(corners[0]), high = Screen(corners[2]);
            // Half a pixel of slack on each side keeps a graphic that fills the screen exactly
            // from failing through rounding.
            EXPECT_TRUE(low.x >= -0.5f && low.y >= -0.5f && high.x <= 1080.5f && high.y <= 1920.5f)
                << what << ": " << graphic->gameObject()->name << " from (" << low.x << ", " << low.y << ") to ("
                << high.x << ", " << high.y << ")";
        }
    }
};

TEST_F(StageScreensPictureTest, EveryStageScreenFitsItsTextsOnTheScreenInEveryLanguage) {
    const std::filesystem::path pictures = ScreenshotFolder("stages");
    StageScreens& s = screens;
    // The first row opens nothing, because the stage panel is what remains when the popups are
    // closed. The actions run again for each language, so the screens are filled anew with its
    // words.
    const Shot shots[] = {
        {"StagePanel", [] {}},
        {"StageList", [&s] { s.stagePopup->ButtonFuntion("StageBtn", ""); }},
        {"Sweep", [&s] { s.stagePopup->SetFreeClearStage(); }},
        {"DungeonMenu", [&s] { s.dungeonPopup->SetOpenPopUp(); }},
        {"SeasonDungeon", [&s] { s.seasonPopup->SetOpenPopUp(0, nullptr); }},
        {"SeasonPass",
         [&s] {
             // The purchase panel belongs to the season popup, so that is opened first and the
             // panel then shown over it.
             s.seasonPopup->SetOpenPopUp(0, nullptr);
             s.seasonPopup->pass_BuyPopup->SetActive(true);
         }},
        {"SeasonRanking", [&s] { s.rankPopup->SetRank(DungeonType::Season); }},
        {"Endless", [&s] { s.endlessPopup->SetOpenPopUp(); },
         [this, &s] { SlotAt<UnitSlot>(*s.endlessPopup, 3)->toggles[0]->SetIsOn(true); }},
        {"EndlessRanking", [&s] { s.endlessPopup->SetOpenPopUp(); },
         [&s] { s.endlessPopup->endlessScorePopup->ButtonFuntion("ScoresOpenBtn", ""); }},
        {"DestinyStories", [&s] { s.dungeonPopup->OpenDungeon(DungeonType::Destiny); }},
        {"SideStories", [&s] { s.dungeonPopup->OpenDungeon(DungeonType::IP); }},
        {"SideStoryStages", [&s] { s.sideStagePopup->SetOpenPopUp(1, 1, s.iPStoryPopup->pics[1]); },
         [&s] { ScrollToEnd(*s.sideStagePopup); }},
        {"DestinyStages", [&s] { s.sideStagePopup->SetOpenPopUp(0, 0, s.destinyStoryPopup->pics[0]); },
         [&s] { ScrollToEnd(*s.sideStagePopup); }},
    };
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        // Must come before the shots, so that each screen is opened with the new language already
        // in force.
        GlobalData::Instance().ChangeLangue(static_cast<Language>(language));
        const std::string languageName(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        for (const Shot& shot : shots) {
            // Closing before a shot, not after it, also clears what the last shot of the previous
            // language left open.
            CloseAll();
            Show(shot);
            const std::string what = languageName + " " + shot.name;
            ExpectTextsFit(what);
            ExpectOnScreen(what);
            // Texts and positions are checked in each language, but pictures are kept for two,
            // which makes 13 * 2 = 26 files.
            if (language == static_cast<int>(Language::kr) || language == static_cast<int>(Language::en)) {
                const std::filesystem::path picture =
                    pictures / ("Stage_" + std::string(shot.name) + "_" + languageName + ".png");
                // Only the writing of the file is checked here.
                EXPECT_TRUE(engine::Screenshot(picture.string()));
            }
        }
    }
}

} // namespace

} // namespace ui_StageScreensPictureTest
