// The shop and the rewards-received popup in the lobby in every language: the offers with one sold
// out and the draws with their badges, the gem packs, the gold exchange with the starter package and
// the developer layer, and the popup showing every reward type. Each shown text fits its box,
// everything drawn outside a list's viewport lies on the screen, and the glyphs of a few texts are
// really drawn, read back from the picture. The pictures (Korean and English) are for a person to
// look at, in the build folder's "screenshots/shop".
#include "PictureChecks.h"
#include "ShopTest.h"

#include <filesystem>

namespace popups_shop_ShopPictureTest {

namespace {

using shop::test::PictureView;

class ShopPictureTest : public shop::test::ShopTest {
protected:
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

    std::filesystem::path folder;
};

TEST_F(ShopPictureTest, TheShopAndTheRewardsPopupFitTheirTextsOnTheScreenInEveryLanguage) {
    const std::vector<RewardInfo> everyType{
        {RewardType::Money, 0, 5000}, {RewardType::Money, 1, 300},    {RewardType::Scroll, 1, 20},
        {RewardType::Tiket, 2, 3},    {RewardType::Piece, 7, 10},     {RewardType::Unit, 9, 3},
        {RewardType::Equipment, 11, 2}, {RewardType::ETC, 1, 420},
    };
    const PictureView views[] = {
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
    // Long enough for the list's reveal and the top bar's counters.
    shop::test::CheckViewsInEveryLanguage(views, folder, "Shop", [this](int frames) { world.Step(frames); });
}

} // namespace

} // namespace popups_shop_ShopPictureTest
