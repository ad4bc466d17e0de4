#include "PassTest.h"

#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Rect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "popups/pass/ChapterPassPopup.h"
#include "popups/pass/Event2PassManager.h"
#include "popups/pass/EventPassManager.h"
#include "popups/pass/LevelPassPopup.h"

#include <filesystem>
#include <functional>

namespace popups_pass_PassPictureTest {

namespace {

using engine::test::PictureFile;
using Language = GlobalData::LanguegeType;

// The battle pass of a played-in season in every language: each shown text of the screen fits its
// box, everything it draws outside its list lies on the screen, and the glyphs of a few texts are
// drawn. The Korean and English pictures go to "screenshots/pass" of the build folder.
//
// Score 450 reaches five tiers. The free track has claimed three, paid track 2 (owned) two, paid
// track 1 is not owned: rows 1-3 are claimed on the free track, rows 4-5 wait on it, paid 2 waits
// on rows 3-5, paid 1 is locked, rows from 6 on are not reached, and row 6 carries the unlock.
class PassPictureTest : public pass::test::PassTest {
protected:
    struct View {
        const char* name;
        std::function<void()> open;
        std::function<std::vector<const engine::Text*>()> inked;
    };
    struct Box {
        int x0, y0, x1, y1;
    };

    PassPictureTest() {
        data().userInfo.isBattlePass = {false, true};
        SetBattleScore(450);
        SetBattleCounts(3, 0, 2);
        OpenLobby();
        Settle();
        folder = ScreenshotFolder("pass");
    }

    static Box BoxOf(const engine::RectTransform& rect) {
        engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
        const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
        return {static_cast<int>(low.x), 1920 - static_cast<int>(high.y), static_cast<int>(high.x),
                1920 - static_cast<int>(low.y)};
    }
    static void ExpectTextsFit(const engine::GameObject& root, const std::string& what) {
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
    // The list's rows are clipped to its viewport; the rest must lie on the screen.
    static void ExpectOnScreen(const engine::GameObject& root, const std::string& what) {
        for (const engine::Graphic* graphic : root.GetComponentsInChildren<engine::Graphic>()) {
            if (graphic->GetComponentInParent<engine::RectMask2D>()) continue;
            const Box box = BoxOf(*graphic->rectTransform());
            EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= 1080 && box.y1 <= 1920)
                << what << ": " << graphic->gameObject()->name << " at " << box.x0 << "," << box.y0 << " to " << box.x1
                << "," << box.y1;
        }
    }
    // The light pixels of a text's box: its glyphs, white or gold on the dark screen.
    static int Ink(const PictureFile& picture, const engine::Text& text) {
        const Box box = BoxOf(*text.rectTransform());
        return picture.Count(std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, 1080), std::min(box.y1, 1920),
                             [](const PictureFile::Pixel& p) { return p.r > 200 && p.g > 170 && p.b > 60; });
    }
    // Puts the list's content at `y` and lets the list settle there.
    void ScrollTo(float y) {
        battlePass().scrollcontent->SetLocalPosition({0.0f, y, 0.0f});
        world.Step(2);
    }

    std::filesystem::path folder;
};

TEST_F(PassPictureTest, TheBattlePassFitsItsTextsOnTheScreenInEveryLanguage) {
    BattlePassPopupMgr& screen = battlePass();
    const auto rowTexts = [](int tier, std::vector<int> texts) {
        std::vector<const engine::Text*> found;
        for (int text : texts)
            found.push_back(TextOf(Row(tier), text));
        return found;
    };
    const View views[] = {
        {"Rows",
         [&] {
             screen.SetOpenPopUp();
             world.Step();
             ScrollTo(0.0f);
         },
         [&] {
             std::vector<const engine::Text*> texts = rowTexts(3, {0, 1, 2, 5});
             for (int text : {BattlePassPopupMgr::TitleText, BattlePassPopupMgr::ProgressText,
                              BattlePassPopupMgr::FirstTrackHeader, BattlePassPopupMgr::GetAllText})
                 texts.push_back(TextOf(screen, text));
             return texts;
         }},
        {"Footer", [&] { ScrollTo(30 * 154.0f + 500.0f - 1180.0f); },
         [&] { return std::vector<const engine::Text*>{TextOf(screen, BattlePassPopupMgr::SeasonRewardText)}; }},
        {"BuyPanel", [&] { Press(screen, "GetPass1Btn"); },
         [&] {
             return std::vector<const engine::Text*>{TextOf(screen, BattlePassPopupMgr::BuyTitleText),
                                                     TextOf(screen, BattlePassPopupMgr::BuyText)};
         }},
    };
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<Language>(language));
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        for (const View& view : views) {
            view.open();
            world.Step(2);
            const std::string what = std::string(view.name) + " " + code;
            ExpectTextsFit(*screen.gameObject(), what);
            ExpectOnScreen(*screen.gameObject(), what);
            const bool kept = code == "kr" || code == "en";
            const std::filesystem::path file = (kept ? folder : std::filesystem::path(world.persistentPath())) /
                                               ("BattlePass_" + std::string(view.name) + "_" + code + ".png");
            ASSERT_TRUE(engine::Screenshot(file.string())) << file;
            const PictureFile picture(file);
            ASSERT_TRUE(picture.loaded()) << file;
            for (const engine::Text* text : view.inked()) {
                ASSERT_FALSE(text->text.empty()) << what << ": " << text->gameObject()->name;
                EXPECT_GT(Ink(picture, *text), 40) << what << ": the glyphs of \"" << text->text << "\"";
            }
        }
        Press(screen, "CloseBtn");
        screen.SetClosePopUp(0);
        world.Step();
    }
    // The rows as the picture shows them.
    EXPECT_TRUE(Shown(Row(0), BattlePassSlot::FirstClaimedMark));
    EXPECT_TRUE(Shown(Row(3), BattlePassSlot::FirstClaimableMark));
    EXPECT_TRUE(Shown(Row(2), BattlePassSlot::FirstClaimableMark + 2));
    EXPECT_TRUE(Shown(Row(1), BattlePassSlot::Paid1Lock));
    EXPECT_TRUE(Shown(Row(5), BattlePassSlot::NotReachedCover));
    EXPECT_TRUE(ButtonShown(Row(5), BattlePassSlot::UnlockButton));
}

// The chapter and level passes on tab 0 and on a later tab, both event passes, and the buy panels,
// in every language: each shown text fits its box, everything outside the lists lies on the screen
// and the glyphs of a few texts are drawn. The Korean and English pictures go to "screenshots/pass".
//
// Stage 112 reaches tier 23 of the chapter pass: 21 claimed on the free track, paid track 1 of tab
// 0 and paid track 2 of tab 2 owned, 3 tiers claimed on paid track 1. Level 95 reaches tier 48 of
// the level pass (four tabs shown), 32 claimed, paid track 1 of tab 3 owned. 500 slimes reach tier 7 of event pass 1
// (3 claimed, paid track 2 owned, 1 claimed there); 250 energy reach tier 4 of event pass 2.
TEST_F(PassPictureTest, TheChapterLevelAndEventPassesFitTheirTextsOnTheScreenInEveryLanguage) {
    UserInfo& info = data().userInfo;
    info.campaignStage = 112;
    info.userLevel = 95;
    info.isStagePass[0] = true;
    info.isStagePass[6] = true;
    info.isLevelPass[3] = true;
    info.isEventPass1 = {false, true};
    data().killSlimeCount = 500;
    data().useEnergeCount = 250;
    Track(PassType::Stage0).currentRewardCount = 21;
    Track(PassType::Stage1).currentRewardCount = 3;
    Track(PassType::Level0).currentRewardCount = 32;
    Track(PassType::Event00).currentRewardCount = 3;
    Track(PassType::Event02).currentRewardCount = 1;
    OpenLobby();
    Settle();
    auto& chapter = Named<TabbedPassPopup>("ChapterPassPopup");
    auto& level = Named<TabbedPassPopup>("LevelPassPopup");
    auto& event1 = Named<EventPassPopup>("EventPassManager");
    auto& event2 = Named<EventPassPopup>("Event2PassManager");
    const auto row = [](const SimpleUI& screen, int position) -> const SimpleUI& {
        return *screen.scrollslots.at(static_cast<std::size_t>(position))->GetComponent<BattlePassSlot>();
    };
    const auto texts = [](const SimpleUI& screen, std::vector<int> indexes) {
        std::vector<const engine::Text*> found;
        for (int index : indexes)
            found.push_back(TextOf(screen, index));
        return found;
    };
    const std::array<SimpleUI*, 4> screens{&chapter, &level, &event1, &event2};
    const auto openAt = [this, &screens](SimpleUI& screen, int tab) {
        for (SimpleUI* other : screens)
            other->SetClosePopUp(0);
        screen.SetOpenPopUp();
        Settle();
        screen.toggles.at(static_cast<std::size_t>(tab))->SetIsOn(true);
        screen.scrollcontent->SetLocalPosition({0.0f, 0.0f, 0.0f});
        world.Step(2);
    };
    struct PassView {
        const char* name;
        SimpleUI& screen;
        std::function<void()> open;
        std::function<std::vector<const engine::Text*>()> inked;
    };
    const std::vector<int> tabbedTexts{PassPopup::TitleText, PassPopup::ProgressText, TabbedPassPopup::ScoreText,
                                       PassPopup::FirstTabText, PassPopup::FirstTrackHeader + 1};
    const std::vector<int> eventTexts{PassPopup::TitleText, EventPassPopup::DescriptionText,
                                      EventPassPopup::RemainingTimeText, PassPopup::FirstTrackHeader + 2};
    const PassView views[] = {
        {"ChapterPass_Tab0", chapter, [&] { openAt(chapter, 0); }, [&] { return texts(chapter, tabbedTexts); }},
        {"ChapterPass_Tab2", chapter, [&] { openAt(chapter, 2); },
         [&] {
             std::vector<const engine::Text*> found = texts(row(chapter, 1), {0, 1, 2});
             found.push_back(TextOf(chapter, TabbedPassPopup::GetAllText));
             return found;
         }},
        {"ChapterPass_Buy", chapter, [&] { Press(chapter, "GetPass2Btn"); },
         [&] {
             return texts(chapter, {TabbedPassPopup::BuyTitleText, PassPopup::BuyTrackText, PassPopup::BuyText});
         }},
        {"LevelPass_Tab0", level, [&] { openAt(level, 0); }, [&] { return texts(level, tabbedTexts); }},
        {"LevelPass_Tab3", level, [&] { openAt(level, 3); },
         [&] {
             return texts(row(level, 4), {0, 1, 2, 3});
         }},
        {"EventPass1", event1, [&] { openAt(event1, 0); }, [&] { return texts(event1, eventTexts); }},
        {"EventPass1_Buy", event1, [&] { Press(event1, "GetPass1Btn"); },
         [&] {
             return texts(event1, {PassPopup::BuyTrackText, PassPopup::BuyText});
         }},
        {"EventPass2", event2, [&] { openAt(event2, 2); },
         [&] {
             return texts(event2, {PassPopup::ProgressText, EventPassPopup::GetAllText});
         }},
    };
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<Language>(language));
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        for (const PassView& view : views) {
            view.open();
            world.Step(2);
            const std::string what = std::string(view.name) + " " + code;
            ASSERT_TRUE(view.screen.popupActive()) << what;
            ExpectTextsFit(*view.screen.gameObject(), what);
            ExpectOnScreen(*view.screen.gameObject(), what);
            const bool kept = code == "kr" || code == "en";
            const std::filesystem::path file = (kept ? folder : std::filesystem::path(world.persistentPath())) /
                                               (std::string(view.name) + "_" + code + ".png");
            ASSERT_TRUE(engine::Screenshot(file.string())) << file;
            const PictureFile picture(file);
            ASSERT_TRUE(picture.loaded()) << file;
            for (const engine::Text* text : view.inked()) {
                ASSERT_FALSE(text->text.empty()) << what << ": " << text->gameObject()->name;
                EXPECT_GT(Ink(picture, *text), 40) << what << ": the glyphs of \"" << text->text << "\"";
            }
            if (std::string(view.name).ends_with("_Buy")) {
                view.screen.ButtonFuntion("CloseBtn", "");
                view.screen.SetClosePopUp(0);
                world.Step();
            }
        }
    }
    // The rows as the pictures show them.
    openAt(chapter, 2);
    EXPECT_TRUE(Shown(row(chapter, 0), BattlePassSlot::FirstClaimedMark)) << "tier 21 is claimed";
    EXPECT_TRUE(Shown(row(chapter, 1), BattlePassSlot::FirstClaimableMark)) << "tier 22 waits";
    EXPECT_TRUE(Shown(row(chapter, 0), BattlePassSlot::Paid1Lock)) << "paid track 1 is not owned on tab 2";
    EXPECT_TRUE(Shown(row(chapter, 0), BattlePassSlot::FirstClaimableMark + 2));
    EXPECT_TRUE(Shown(row(chapter, 3), BattlePassSlot::NotReachedCover));
    EXPECT_FALSE(ButtonShown(row(chapter, 3), BattlePassSlot::UnlockButton)) << "only the battle pass sells tiers";
}

} // namespace

} // namespace popups_pass_PassPictureTest
