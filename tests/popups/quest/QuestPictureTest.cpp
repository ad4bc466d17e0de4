// The quest window in every language: the daily tab and the achievement tab, rows in progress,
// claimable and claimed. Each shown text fits its box, everything drawn outside a list's view lies on
// the screen, and a few texts' glyphs are read back from the picture. The pictures (Korean and
// English) are for a person to look at, in the build folder's "screenshots/quests".
#include "QuestTest.h"

#include "../PictureChecks.h"

namespace popups_quest_QuestPictureTest {

namespace {

using popups::test::PictureChecks;
using quest::test::QuestTest;

class QuestPictureTest : public QuestTest {
protected:
    QuestPictureTest() {
        data().userInfo.nickName = "Nova";
        data().userInfo.userLevel = 12;
        OpenSettledLobby();
        auto& daily = data().questList[QuestType::Daily];
        for (QuestData& quest : daily) {
            quest.currentClearValue = 0;
            quest.isClear = 0;
        }
        daily[0].currentClearValue = 3;
        daily[1].currentClearValue = 1;
        daily[1].isClear = 2;
        daily[9].currentClearValue = 3;
        daily[9].isClear = 1;
        auto& achievements = data().questList[QuestType::AchieveMent];
        achievements[0].currentClearValue = 42;
        achievements[0].questLevel = 3;
        achievements[2].currentClearValue = 12;
        achievements[2].questLevel = 20;
        achievements[5].currentClearValue = 7;
    }
};

TEST_F(QuestPictureTest, BothTabsFitTheirTextsOnTheScreenInEveryLanguage) {
    const PictureChecks::View views[] = {
        {"Daily", [this] { OpenWindow(); }, [] { window().SetClosePopUp(0); }, "DailyPopup",
         [] {
             return std::vector<const engine::Text*>{TextOf(window(), DailyPopup::TitleText),
                                                     TextOf(Row(dayQuests(), 0), QuestSlot::NameText),
                                                     TextOf(Row(dayQuests(), 0), QuestSlot::ProgressText)};
         }},
        {"Achievements",
         [this] {
             OpenWindow();
             window().toggles[DailyPopup::AchieveMentTab]->SetIsOn(true);
         },
         [] { window().SetClosePopUp(0); }, "DailyPopup",
         [] {
             return std::vector<const engine::Text*>{TextOf(achievements(), AchieveMentPopup::TitleText),
                                                     TextOf(Row(achievements(), 0), QuestSlot::NameText)};
         }},
    };
    PictureChecks::TakeViews(views, [this](int frames) { world.Step(frames); }, 10, ScreenshotFolder("quests"),
                             "Quest");
}

} // namespace

} // namespace popups_quest_QuestPictureTest
