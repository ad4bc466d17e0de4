// Paying for a draw: tickets before currency, the push of what was taken, the epic draws'
// achievement, and no second payment while a draw runs.
#include "DrawTest.h"

namespace popups_shop_DrawPaymentTest {

namespace {

using T = NetWorkURLType;

class DrawPaymentTest : public shop::test::DrawTest {
protected:
    // Ends the draw that runs and closes its list.
    void Finish() {
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(UntilList());
        Press("DoneBtn");
        // Drops the requests of the finished draw, so the next press is judged by its own.
        Queued();
    }
};

TEST_F(DrawPaymentTest, TicketsArePaidBeforeCurrencyAndWhatWasTakenIsPushed) {
    OpenShop();
    // The cases below compare request types only, so the addresses behind the two payment types
    // are checked once here.
    EXPECT_TRUE(NetWorkManager::Instance().NetUrl(T::POST_UseMoneys).ends_with("/user/setMoney"));
    EXPECT_TRUE(NetWorkManager::Instance().NetUrl(T::POST_UnitExpAndTickets).ends_with("/user/setEgTicket"));
    const struct Case {
        const char* button;
        int kind;
        int tickets;
        int gold;
        int gems;
        int ticketsLeft;
        int goldLeft;
        int gemsLeft;
        // The push of the payment; Get_DrawItem for none (nothing is paid and nothing drawn).
        T pushed;
    } cases[] = {
        {"GachaNormalTenBtn", 1, 9, 30000, 0, 9, 5000, 0, T::POST_UseMoneys},
        {"GachaNormalTenBtn", 1, 10, 30000, 0, 0, 30000, 0, T::POST_UnitExpAndTickets},
        {"GachaNormalOnceBtn", 1, 1, 0, 0, 0, 0, 0, T::POST_UnitExpAndTickets},
        {"GachaNormalOnceBtn", 1, 0, 3000, 0, 0, 0, 0, T::POST_UseMoneys},
        {"GachaNormalOnceBtn", 1, 0, 2999, 500, 0, 2999, 500, T::Get_DrawItem},
        {"EventOnceBtn", 0, 3, 0, 100, 2, 0, 100, T::POST_UnitExpAndTickets},
        {"EventTenBtn", 0, 0, 0, 800, 0, 0, 0, T::POST_UseMoneys},
        {"GachaEpicOnceBtn", 2, 0, 90000, 100, 0, 90000, 0, T::POST_UseMoneys},
        {"GachaEpicTenBtn", 2, 9, 90000, 799, 9, 90000, 799, T::Get_DrawItem},
        {"EquipmentGachaOnceBtn", 3, 0, 0, 49, 0, 0, 49, T::Get_DrawItem},
        {"EquipmentGachaTenBtn", 3, 0, 0, 400, 0, 0, 0, T::POST_UseMoneys},
    };
    // A payment is never split: nine tickets do not lower the price of ten draws. With 9 tickets
    // and 30000 gold, the ten-draw takes 25000 gold and leaves the tickets; with 10 tickets it
    // takes those and leaves the gold. Cases that are one short, such as 2999 gold for a price of
    // 3000, must change nothing, even where another currency is at hand.
    for (const Case& c : cases) {
        goods().tiket[static_cast<std::size_t>(c.kind)] = c.tickets;
        goods().gold = c.gold;
        goods().vel = c.gems;
        Press(c.button);
        const std::vector<NetWorkServeDatas> queued = Queued();
        const std::string what = std::string(c.button) + " with " + std::to_string(c.tickets) + " tickets";
        EXPECT_EQ(goods().tiket[static_cast<std::size_t>(c.kind)], c.ticketsLeft) << what;
        EXPECT_EQ(goods().gold, c.goldLeft) << what;
        EXPECT_EQ(goods().vel, c.gemsLeft) << what;
        // A refused draw starts nothing, so there is no list to wait for and Finish must be
        // skipped.
        if (c.pushed == T::Get_DrawItem) {
            EXPECT_TRUE(queued.empty()) << what;
            EXPECT_FALSE(shop().IsDrawing()) << what;
            continue;
        }
        ASSERT_GE(queued.size(), 2u) << what;
        EXPECT_EQ(queued[0].netWorkURLType, c.pushed) << what;
        if (c.pushed == T::POST_UseMoneys) {
            // The push carries the balances left after paying, not the amount taken: 30000 gold
            // less 25000 is sent as {5000, 0}.
            EXPECT_EQ(queued[0].requestValue, (std::vector<RequestValue>{c.goldLeft, c.gemsLeft})) << what;
        } else {
            // The ticket count of a kind stands two places further on than its number, so kind 1
            // is read at place 3.
            EXPECT_EQ(std::get<std::int32_t>(queued[0].requestValue.at(static_cast<std::size_t>(2 + c.kind))),
                      c.ticketsLeft)
                << what;
        }
        // The payment has to be queued ahead of the first draw request, which names the kind.
        EXPECT_EQ(queued[1].netWorkURLType, T::Get_DrawItem) << what;
        EXPECT_EQ(queued[1].requestValue, (std::vector<RequestValue>{c.kind})) << what;
        // The buttons do nothing while a draw runs, so each paid case must end before the next
        // press.
        Finish();
    }
}

TEST_F(DrawPaymentTest, AnEpicTenDrawCountsTenForItsAchievementAlsoWhenPaidWithTickets) {
    OpenShop();
    const struct Case {
        int tickets;
        int gems;
    } cases[] = {{10, 0}, {0, 800}};
    // The gems are 0 in the ticket case and the tickets 0 in the gem case, so each can be paid in
    // one way only.
    for (const Case& c : cases) {
        goods().tiket[2] = c.tickets;
        goods().vel = c.gems;
        const int before = Achievement(AchieveMentType::EpicTiketDraw);
        Press("GachaEpicTenBtn");
        EXPECT_EQ(Achievement(AchieveMentType::EpicTiketDraw), before + 10) << c.tickets;
        // Ten draws are counted in a single push when the button is pressed, not one push per
        // draw.
        EXPECT_EQ(Count(QueuedEndpoints(), T::POST_Achievement), 1) << c.tickets;
        Finish();
        // Checked again after the list has closed, since the requests and the reveal must not
        // count the same draws a second time.
        EXPECT_EQ(Achievement(AchieveMentType::EpicTiketDraw), before + 10) << c.tickets;
    }
    goods().gold = 3000;
    goods().vel = 100;
    const int before = Achievement(AchieveMentType::EpicTiketDraw);
    Press("GachaNormalOnceBtn");
    Finish();
    Press("EventOnceBtn");
    Finish();
    EXPECT_EQ(Achievement(AchieveMentType::EpicTiketDraw), before) << "other kinds count nothing";
}

// A second press used to pay again and empty the results of the first draw.
TEST_F(DrawPaymentTest, ADrawButtonDoesNothingWhileADrawRuns) {
    OpenShop();
    // Enough for every press below, so a refused press cannot be put down to a lack of money.
    goods().gold = 100000;
    goods().vel = 5000;
    Press("GachaNormalTenBtn");
    ASSERT_TRUE(shop().IsDrawing());
    Queued();
    // During the requests, then during the reveal.
    for (const char* again : {"GachaNormalTenBtn", "GachaNormalOnceBtn", "EventTenBtn"}) {
        Press(again);
        EXPECT_EQ(Count(QueuedEndpoints(), T::POST_UseMoneys), 0) << again;
    }
    ASSERT_TRUE(UntilStarted("normalstart", 2));
    Press("EquipmentGachaOnceBtn");
    // Only the first ten-draw was paid: 100000 less 25000 leaves 75000 gold, and the 5000 gems are
    // untouched by the event and equipment presses.
    EXPECT_EQ(goods().gold, 75000);
    EXPECT_EQ(goods().vel, 5000);
    ASSERT_TRUE(UntilList());
    // Ten requests in total, one per result, show that none of the refused presses asked for
    // items.
    EXPECT_EQ(Count(net.Endpoints(), T::Get_DrawItem), 10);
    // Gives a late result time to appear before the list is counted.
    world.Step(150);
    EXPECT_EQ(Listed().size(), 10u) << "the first draw's results";
    EXPECT_FALSE(shop().IsDrawing());

    const int gold = goods().gold;
    // The list is still open here: a draw counts as over once its list shows, so the button pays
    // again without DoneBtn being pressed first.
    Press("GachaNormalOnceBtn");
    EXPECT_EQ(goods().gold, gold - 3000) << "a draw once the list shows";
}

} // namespace

} // namespace popups_shop_DrawPaymentTest
