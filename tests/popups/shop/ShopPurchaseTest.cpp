/*
 * Presses the shop's buying buttons and checks both sides of each deal: the balances, prices and
 * sold-out state on the client, and the requests queued for the server. A test writes the balances
 * it needs straight into the player's goods, presses a button, and then takes the queue. A refused
 * purchase must leave balances and queue as they were, while a paid one must push the new
 * balances. The pushes are compared as parsed JSON, built by the same body builder that serves the
 * network code.
 */
#include "ShopTest.h"

#include "network/NetWorkBodyBuilder.h"
#include "network/NetWorkEndpoints.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace popups_shop_ShopPurchaseTest {

namespace {

// Buying the daily offers and exchanging gems for gold in the lobby, the requests answered by a
// recording server.
class ShopPurchaseTest : public shop::test::ShopTest {
protected:
    ShopPurchaseTest() {
        OpenLobby();
        Settle();
        // Empties the queue of what the lobby's opening sent, so the requests a test reads come
        // from its own presses.
        Queued();
    }

    // The money pushes among the requests: the endpoint's path and the body's balances.
    static std::vector<nlohmann::json> MoneyBodies(const std::vector<NetWorkServeDatas>& requests) {
        std::vector<nlohmann::json> bodies;
        for (const NetWorkServeDatas& request : requests) {
            // A purchase may queue other requests too, such as the push of its reward; they are
            // passed over here.
            if (request.netWorkURLType != NetWorkURLType::POST_UseMoneys) continue;
            EXPECT_EQ(FindNetWorkEndpoint(request.netWorkURLType)->path, "/user/setMoney");
            EXPECT_EQ(request.hTTPMethodsType, HTTPMethods::POST);
            bodies.push_back(
                nlohmann::json::parse(NetWorkBodyBuilder::Build(request.netWorkURLType, request.requestValue).json));
        }
        // The bodies keep the order of the queue, so the first one belongs to the first money
        // push.
        return bodies;
    }
    // Reads the balances at the moment of the call, so it has to be called after the purchase it
    // is compared with.
    static nlohmann::json Balances() { return {{"gold", goods().gold}, {"vel", goods().vel}}; }
    // Text 4 is the gold counter and text 5 the gems.
    static std::string TopBar(int text) { return TextOf(topBar(), text)->text; }
};

TEST_F(ShopPurchaseTest, EachOfferIsPaidInItsOwnCurrencyOrNotAtAll) {
    struct Case {
        const char* what;
        int offer;
        // The balances before the press, from the offer's price.
        int goldBelowPrice;
        // A negative number puts the balance above the price: -1000 means the price plus 1000.
        int gemsBelowPrice;
        bool bought;
    };
    // Offer 1 is free; offer 2 costs gold and offer 3 gems.
    const Case cases[] = {
        {"the free offer with no gold", 0, 0, 0, true},
        {"the gold offer one gold short", 1, 1, -1000, false},
        {"the gem offer one gem short", 2, -1000, 1, false},
    };
    for (const Case& c : cases) {
        const int price = shop().dailyPrice[static_cast<std::size_t>(c.offer)];
        // For a gold price of p the player gets p - 1 gold and p + 1000 gems, so a shop that took
        // the wrong currency would sell the offer and fail the test. The free offer is tried with
        // both balances at 0.
        goods().gold = c.offer == 0 ? 0 : price - c.goldBelowPrice;
        goods().vel = c.offer == 0 ? 0 : price - c.gemsBelowPrice;
        const int gold = goods().gold;
        const int gems = goods().vel;
        Press("DayMarket" + std::to_string(c.offer + 1));
        const std::vector<NetWorkServeDatas> queued = Queued();
        EXPECT_EQ(data().dailyShopbuy[static_cast<std::size_t>(c.offer)], c.bought) << c.what;
        EXPECT_EQ(OfferOnSale(c.offer), !c.bought) << c.what;
        if (c.bought) {
            EXPECT_EQ(PriceText(c.offer), "Sold Out") << c.what;
            EXPECT_FALSE(queued.empty()) << c.what << ": the reward is pushed";
        } else {
            EXPECT_EQ(goods().gold, gold) << c.what;
            EXPECT_EQ(goods().vel, gems) << c.what;
            EXPECT_TRUE(queued.empty()) << c.what << ": nothing is queued";
            EXPECT_EQ(PriceText(c.offer), std::to_string(price)) << c.what;
        }
    }
    // The cases ran one after another in the same shop, so the saved record must hold the free
    // offer as bought and the two refused ones as not.
    EXPECT_EQ(BaseSave::LoadBinary<std::vector<bool>>(ShopPopup::BuySave), (std::vector<bool>{true, false, false}));
}

TEST_F(ShopPurchaseTest, TheGemOfferTakesItsPricePushesBothBalancesAndStaysSoldOutAfterARestart) {
    const int price = shop().dailyPrice[2];
    goods().gold = 1234;
    // Seven gems are left over, a remainder that shows the price was subtracted and the balance
    // not simply cleared.
    goods().vel = price + 7;
    Press("DayMarket3");
    const std::vector<NetWorkServeDatas> queued = Queued();
    EXPECT_EQ(goods().vel, 7);
    const std::vector<nlohmann::json> bodies = MoneyBodies(queued);
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(queued.front().netWorkURLType, NetWorkURLType::POST_UseMoneys) << "the price is pushed first";
    // The gold is untouched by a gem purchase but still has to be in the body, because a push
    // carries both balances.
    EXPECT_EQ(bodies.front(), (nlohmann::json{{"gold", 1234}, {"vel", 7}}));
    EXPECT_EQ(TopBar(5), "7") << "the top bar's gems";

    // A press on the sold-out offer sells nothing more.
    goods().vel = 10000;
    // Calls the shop's handler directly instead of using the finger, so the refusal is checked
    // even if the button no longer takes presses.
    shop().ButtonFuntion("DayMarket3", "");
    EXPECT_EQ(goods().vel, 10000);
    EXPECT_TRUE(Queued().empty());

    // Opening the lobby anew plays the part of the restart, after which the offer must still be
    // sold out.
    OpenLobby();
    Settle();
    EXPECT_EQ(PriceText(2), "Sold Out");
    EXPECT_FALSE(OfferOnSale(2));
    EXPECT_TRUE(data().dailyShopbuy[2]);
}

TEST_F(ShopPurchaseTest, TheGoldExchangeTakesItsGemsAddsItsGoldAndPushesBothBalances) {
    struct Case {
        const char* button;
        int gems;
        int gemsTaken;
        int goldGiven;
    };
    // Each exchange is tried one gem short of its price and with exactly that price; a row of
    // zeros means a refusal. The last row has more than enough: 1000 gems less 300 leave 700, and
    // 100 gold plus 30000 make 30100.
    const Case cases[] = {
        {"Gold1", 9, 0, 0},       {"Gold1", 10, 10, 2000},   {"Gold2", 59, 0, 0},
        {"Gold2", 60, 60, 5000},  {"Gold3", 299, 0, 0},      {"Gold3", 300, 300, 30000},
        {"Gold3", 1000, 300, 30000},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.button) + " with " + std::to_string(c.gems) + " gems";
        goods().gold = 100;
        goods().vel = c.gems;
        Press(c.button);
        const std::vector<NetWorkServeDatas> queued = Queued();
        EXPECT_EQ(goods().vel, c.gems - c.gemsTaken) << what;
        EXPECT_EQ(goods().gold, 100 + c.goldGiven) << what;
        if (c.goldGiven == 0) {
            EXPECT_TRUE(queued.empty()) << what;
            continue;
        }
        // Expects exactly one money push, holding the balances after the deal. "Gold1" with 10
        // gems gives 2100 gold and 0 gems.
        EXPECT_EQ(MoneyBodies(queued), std::vector<nlohmann::json>{Balances()}) << what;
        EXPECT_EQ(TopBar(5), std::to_string(c.gems - c.gemsTaken)) << what << ": the top bar's gems";
        // The gems in the top bar are right at once, but the gold runs up over several frames, so
        // it is read after 90 of them.
        world.Step(90);
        EXPECT_EQ(TopBar(4), std::to_string(100 + c.goldGiven)) << what << ": the gold counter counts up";
    }
}

TEST_F(ShopPurchaseTest, TheGemPacksAndTheStarterPackageOnlyShowThatNothingIsSold) {
    struct Case {
        const char* button;
        const char* word;
    };
    const Case cases[] = {{"Vel1", "NotSupportedFunction"}, {"Vel2", "NotSupportedFunction"},
                          {"Vel3", "NotSupportedFunction"}, {"Vel4", "NotSupportedFunction"},
                          {"Vel5", "NotSupportedFunction"}, {"Vel6", "NotSupportedFunction"},
                          {"StartPackage", "CurrentSellEmptyPackage"}};
    goods().vel = 500;
    goods().gold = 500;
    CommonUI& notice = CommonUI::Instance();
    for (const Case& c : cases) {
        // Hidden again before each press, so a notice left open by the previous button cannot pass
        // for this one's.
        notice.notFunc->SetActive(false);
        Press(c.button);
        EXPECT_TRUE(notice.notFunc->activeSelf()) << c.button;
        EXPECT_EQ(notice.notFuncText->text, Word(GlobalData::WORDNAME::WordUI, c.word)) << c.button;
    }
    EXPECT_EQ(goods().vel, 500);
    EXPECT_EQ(goods().gold, 500);
    // The queue is not read inside the loop, so this one check covers the presses of all the
    // buttons.
    EXPECT_TRUE(Queued().empty());
}

} // namespace

} // namespace popups_shop_ShopPurchaseTest
