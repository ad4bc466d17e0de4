// The offline screen in every language: with its collected items, with the quick reward panel, and
// the claimed-items popup. Each shown text fits its box, everything drawn outside a list's view lies
// on the screen, and a few texts' glyphs are read back from the picture. The pictures (Korean and
// English) are for a person to look at, in the build folder's "screenshots/offline".
#include "OfflineTest.h"

#include "../PictureChecks.h"

namespace popups_offline_OfflinePictureTest {

namespace {

using offline::test::OfflineTest;
using popups::test::PictureChecks;

class OfflinePictureTest : public OfflineTest {
protected:
    OfflinePictureTest() {
        data().userInfo.campaignStage = 120;
        goods().vel = 730;
        offline = Offline(8, "15:42", {"0,0,500", "0,1,20", "1,0,4", "1,1,2", "2,1,3", "3,4,10", "4,6,2", "5,3,1"});
        OpenSettledLobby();
    }
};

TEST_F(OfflinePictureTest, TheOfflineScreensFitTheirTextsOnTheScreenInEveryLanguage) {
    const PictureChecks::View views[] = {
        {"Items", [this] { Open(); }, [] { screen().SetClosePopUp(0); }, "OfflinePopupMgr",
         [] {
             return std::vector<const engine::Text*>{TextOf(screen(), 1), TextOf(screen(), OfflinePopupMgr::TimeText),
                                                     TextOf(screen(), OfflinePopupMgr::GoldText)};
         }},
        {"Quick",
         [this] {
             Open();
             Press(screen(), "QuickGetBtn");
             Queued();
         },
         [] {
             screen().ButtonFuntion("CloseQuickBtn", "");
             screen().SetClosePopUp(0);
         },
         "OfflinePopupMgr",
         [] {
             return std::vector<const engine::Text*>{TextOf(screen(), 11), TextOf(screen(), 13),
                                                     TextOf(screen(), OfflinePopupMgr::QuickGoldText)};
         }},
        {"Claimed",
         [this] {
             claimed().OpenOffRewardPopUp(500, 20, 8);
         },
         [] { claimed().SetClosePopUp(0); }, "OfflineRewardPopupMgr",
         [] { return std::vector<const engine::Text*>{TextOf(claimed(), 0), TextOf(claimed(), 1)}; }},
    };
    PictureChecks::TakeViews(views, [this](int frames) { world.Step(frames); }, 10, ScreenshotFolder("offline"),
                             "Offline");
}

} // namespace

} // namespace popups_offline_OfflinePictureTest
