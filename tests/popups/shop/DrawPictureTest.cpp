// The draw reveal and the draw result list in the lobby in every language: the sealed card of a start
// state, the card of each reward type, and the list of a ten-draw. Each shown text fits its box and
// everything drawn lies on the screen. The pictures (Korean and English) are for a person to look at,
// in the build folder's "screenshots/shop".
#include "DrawTest.h"
#include "PictureChecks.h"

#include "ui/ScreenElements.h"

#include <filesystem>
#include <functional>

namespace popups_shop_DrawPictureTest {

namespace {

using shop::test::PictureView;

class DrawPictureTest : public shop::test::DrawTest {
protected:
    DrawPictureTest() {
        data().userInfo.nickName = "Nova";
        data().userInfo.userLevel = 12;
        goods().gold = 48250;
        goods().vel = 1730;
        folder = ScreenshotFolder("shop");
    }

    // The reveal as a result state shows it: the card of `reward` at its grade.
    static void ShowCard(const RewardInfo& reward) {
        ShowReveal(true);
        ScreenElements::ShowObject(shop(), ShopPopup::Card, true);
        ScreenElements::ShowObject(shop(), ShopPopup::Seal, false);
        GachaCard::Fill(shop(), reward, GachaCard::Grade(reward));
    }
    static void ShowReveal(bool shown) { shop().gacha->gameObject()->SetActive(shown); }
    static std::vector<const engine::Text*> CardTexts() {
        std::vector<const engine::Text*> texts{TextOf(shop(), GachaCard::NameText), TextOf(shop(), 55)};
        if (!TextOf(shop(), GachaCard::CountText)->text.empty()) texts.push_back(TextOf(shop(), GachaCard::CountText));
        return texts;
    }

    std::filesystem::path folder;
};

TEST_F(DrawPictureTest, TheRevealCardsAndTheTenDrawListFitTheirTextsOnTheScreenInEveryLanguage) {
    OpenShop();
    data().heroList[2]->isOwn = false;
    // A ten-draw of every reward type, revealed at once, its list fully shown.
    draws = {{RewardType::Money, 0, 5000},  {RewardType::Money, 1, 300}, {RewardType::Scroll, 1, 20},
             {RewardType::Tiket, 2, 3},     {RewardType::Piece, 2, 10},  {RewardType::Piece, 8, 4},
             {RewardType::Unit, -1, 2},     {RewardType::Unit, 11, 1},   {RewardType::Equipment, 11, 2},
             {RewardType::Equipment, -1, 0}};
    goods().tiket[2] = 10;
    Press("GachaEpicTenBtn");
    ASSERT_TRUE(UntilStarted("epicstart", 1));
    Press("SkipBtn");
    ASSERT_TRUE(UntilList());
    world.Step(150);
    ASSERT_EQ(Listed().size(), 10u);
    shop().rewardPopup->SetActive(false);

    const struct Card {
        const char* name;
        RewardInfo reward;
    } cards[] = {
        {"Gold", {RewardType::Money, 0, 5000}},   {"Gems", {RewardType::Money, 1, 300}},
        {"Scrolls", {RewardType::Scroll, 0, 20}}, {"Tickets", {RewardType::Tiket, 3, 2}},
        {"Pieces", {RewardType::Piece, 4, 5}},    {"TenPieces", {RewardType::Piece, 2, 10}},
        {"Unit", {RewardType::Unit, 13, 3}},      {"Equipment", {RewardType::Equipment, 6, 4}},
    };
    std::vector<PictureView> views;
    views.push_back({"Seal",
                     [] {
                         ShowReveal(true);
                         ScreenElements::ShowObject(shop(), ShopPopup::Card, false);
                         ScreenElements::ShowObject(shop(), ShopPopup::Seal, true);
                     },
                     [] { ShowReveal(false); }, "GachaPanel",
                     [] {
                         return std::vector<const engine::Text*>{TextOf(shop(), 55), TextOf(shop(), 54)};
                     }});
    for (const Card& card : cards)
        views.push_back({card.name, [reward = card.reward] { ShowCard(reward); }, [] { ShowReveal(false); },
                         "GachaPanel", CardTexts});
    views.push_back({"TenDrawList", [] { shop().rewardPopup->SetActive(true); },
                     [] { shop().rewardPopup->SetActive(false); }, "GachaRewardPopup",
                     [] {
                         return std::vector<const engine::Text*>{
                             TextOf(shop(), 53),
                             TextOf(*shop().Scrollslots()[4]->GetComponent<RewardSlot>(), RewardSlot::NameText)};
                     }});
    shop::test::CheckViewsInEveryLanguage(
        views, folder, "Draw", [this](int frames) { world.Step(frames); }, 3);
}

} // namespace

} // namespace popups_shop_DrawPictureTest
