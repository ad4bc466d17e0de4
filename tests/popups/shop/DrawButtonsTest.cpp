// The draw buttons: the price table and its icons, and each kind's two buttons showing its tickets or
// its price.
#include "DrawTest.h"

namespace popups_shop_DrawButtonsTest {

namespace {

class DrawButtonsTest : public shop::test::DrawTest {};

TEST_F(DrawButtonsTest, TheEightPricesAndTheirIcons) {
    OpenShop();
    const struct Case {
        int index;
        int price;
        // Among pics; -1 none.
        int icon;
    } cases[] = {{-1, 0, -1}, {0, 100, 4},   {1, 3000, 5}, {2, 100, 6}, {3, 50, 4},
                 {4, 800, 7}, {5, 25000, 8}, {6, 800, 9},  {7, 400, 7}, {8, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShopPopup::GetGachaPrice(c.index), c.price) << c.index;
        const auto icon = shop().GetGachaBtnImage(c.index);
        if (c.icon < 0) {
            EXPECT_EQ(icon, nullptr) << c.index;
        } else {
            ASSERT_NE(icon, nullptr) << c.index;
            EXPECT_EQ(icon, shop().pics.at(static_cast<std::size_t>(c.icon))) << c.index;
        }
    }
}

// The event kind's buttons: the once button shows the tickets when there are any, the ten button
// when there are ten; the badges that the tickets no longer earn go, and none comes on here.
TEST_F(DrawButtonsTest, EachKindShowsItsTicketsOrItsPriceAndOnlyHidesBadges) {
    OpenShop();
    const auto ticket = shop().pics.at(0);
    const auto oncePrice = shop().GetGachaBtnImage(0);
    const auto tenPrice = shop().GetGachaBtnImage(4);
    const struct Case {
        int tickets;
        bool badgesBefore;
        const char* once;
        std::shared_ptr<engine::Sprite> onceIcon;
        const char* ten;
        std::shared_ptr<engine::Sprite> tenIcon;
        bool onceBadge;
        bool tenBadge;
    } cases[] = {
        {0, true, "x100", oncePrice, "x800", tenPrice, false, false},
        {5, true, "x5", ticket, "x800", tenPrice, true, false},
        {9, true, "x9", ticket, "x800", tenPrice, true, false},
        {10, true, "x10", ticket, "x10", ticket, true, true},
        {10, false, "x10", ticket, "x10", ticket, false, false},
    };
    for (const Case& c : cases) {
        goods().tiket[0] = c.tickets;
        shop().noticeObject[0]->SetActive(c.badgesBefore);
        shop().noticeObject[4]->SetActive(c.badgesBefore);
        shop().SetGachaTicket(TicketType::Event);
        const std::string what = std::to_string(c.tickets) + " tickets";
        EXPECT_EQ(TextOf(shop(), ShopPopup::FirstOnceCounter)->text, c.once) << what;
        EXPECT_EQ(TextOf(shop(), ShopPopup::FirstTenCounter)->text, c.ten) << what;
        EXPECT_EQ(Shown(ShopPopup::FirstOnceIcon), c.onceIcon) << what;
        EXPECT_EQ(Shown(ShopPopup::FirstTenIcon), c.tenIcon) << what;
        EXPECT_EQ(Badge(ShopPopup::FirstOnceBadge), c.onceBadge) << what;
        EXPECT_EQ(Badge(ShopPopup::FirstTenBadge), c.tenBadge) << what;
    }
}

// Opening the shop draws every kind's buttons: the normal draws cost gold, the others gems.
TEST_F(DrawButtonsTest, OpeningTheShopDrawsTheButtonsOfEveryKind) {
    goods().tiket = {0, 12, 3, 0};
    OpenShop();
    const struct Case {
        int kind;
        const char* once;
        const char* ten;
    } cases[] = {{0, "x100", "x800"}, {1, "x12", "x12"}, {2, "x3", "x800"}, {3, "x50", "x400"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TextOf(shop(), ShopPopup::FirstOnceCounter + c.kind)->text, c.once) << c.kind;
        EXPECT_EQ(TextOf(shop(), ShopPopup::FirstTenCounter + c.kind)->text, c.ten) << c.kind;
    }
    EXPECT_EQ(Shown(ShopPopup::FirstOnceIcon + 1), shop().pics.at(1));
    EXPECT_EQ(Shown(ShopPopup::FirstOnceIcon + 3), shop().GetGachaBtnImage(3));
    EXPECT_EQ(Shown(ShopPopup::FirstTenIcon + 1), shop().pics.at(1));
    EXPECT_EQ(Shown(ShopPopup::FirstTenIcon + 2), shop().GetGachaBtnImage(6));
}

} // namespace

} // namespace popups_shop_DrawButtonsTest
