// The draw routine: one request per item, each after the previous reply, with its event; the
// grants before the reveal; the refreshes after it; and a request that fails for good, which ends
// the draw and pays back what never came.
#include "DrawTest.h"

namespace popups_shop_DrawRoutineTest {

namespace {

using T = NetWorkURLType;

class DrawRoutineTest : public shop::test::DrawTest {};

TEST_F(DrawRoutineTest, ATenDrawAsksForEachItemOnlyAfterThePreviousReplyWithItsEvent) {
    OpenShop();
    analytics.sessionTime = 42;
    goods().vel = 800;
    audio().Clear();
    Press("EquipmentGachaTenBtn");
    ASSERT_TRUE(UntilList());

    std::vector<NetWorkServeDatas> asked;
    for (const NetWorkServeDatas& packet : net.sent)
        if (packet.netWorkURLType == T::Get_DrawItem) asked.push_back(packet);
    ASSERT_EQ(asked.size(), 10u);
    EXPECT_TRUE(NetWorkManager::Instance().NetUrl(T::Get_DrawItem).ends_with("/user/getItemDraw"));
    for (const NetWorkServeDatas& packet : asked) {
        EXPECT_EQ(packet.hTTPMethodsType, HTTPMethods::GET);
        EXPECT_EQ(NetWorkManager::GetRequestData(packet.netWorkURLType, packet.requestValue).json, R"({"drawType":3})");
    }
    EXPECT_EQ(waitingAtReply, std::vector<int>(10, 0)) << "nothing queued behind a draw request";

    std::vector<std::string> events;
    for (const auto& event : analytics.sent) {
        if (!event.name.starts_with("DrawItem_")) continue;
        events.push_back(event.name);
        EXPECT_EQ(event.data, (UiAnalytics::EventData{{"sessionTime", 42}})) << event.name;
        EXPECT_EQ(event.count, 1) << event.name;
    }
    std::vector<std::string> expected;
    for (int item = 0; item < 10; ++item)
        expected.push_back("DrawItem_" + std::to_string(item) + "/10");
    EXPECT_EQ(events, expected);
    EXPECT_EQ(audio().Starts(GameStatic::effectSoundNames.at(EffectSoundTypes::Interface).at(4)), 1);

    // The unit and equipment lists are fetched again after the grants and the reveal, in that order.
    const std::vector<T> endpoints = net.Endpoints();
    ASSERT_GE(endpoints.size(), 2u);
    EXPECT_EQ(std::vector<T>(endpoints.end() - 2, endpoints.end()),
              (std::vector<T>{T::Get_NormalCharacts, T::Get_Equipments}));
}

// A unit of kind -1 is drawn as one kind before it is granted: the grant, the list and the reveal
// show the same kind.
TEST_F(DrawRoutineTest, ARandomUnitIsGrantedListedAndRevealedAsOneKind) {
    OpenShop();
    goods().gold = 3000;
    draws = {RewardInfo(RewardType::Unit, -1, 2)};
    Press("GachaNormalOnceBtn");
    std::string revealed;
    ASSERT_TRUE(Serve([&] {
        if (State() == "result22") revealed = CardText(GachaCard::NameText);
        return shop().isDirecting;
    }));
    const std::vector<RewardInfo> listed = Listed();
    ASSERT_EQ(listed.size(), 1u);
    const int kind = listed[0].rewardKind;
    EXPECT_GE(kind, 0);
    EXPECT_LT(kind, 15);
    EXPECT_EQ(revealed, Word(GlobalData::WORDNAME::NormalUnitName, "Normal_" + std::to_string(kind)));
    const auto granted = std::find_if(net.sent.begin(), net.sent.end(), [](const NetWorkServeDatas& packet) {
        return packet.netWorkURLType == T::POST_UseNormalCharacts;
    });
    ASSERT_NE(granted, net.sent.end());
    EXPECT_EQ(granted->requestValue.at(1), RequestValue(kind)) << "the unit sent to the server";
}

TEST_F(DrawRoutineTest, EverythingIsGrantedBeforeTheRevealStarts) {
    OpenShop();
    goods().gold = 3000;
    goods().vel = 0;
    draws = {RewardInfo(RewardType::Money, 1, 70)};
    Press("GachaNormalOnceBtn");
    ASSERT_TRUE(UntilStarted("normalstart", 1));
    EXPECT_EQ(goods().vel, 70);
    EXPECT_EQ(goods().gold, 0);
}

// A ten-draw of each kind whose fourth request fails for good: three results, seven items paid
// back, the balance pushed. The payment used to stay taken with nothing for it.
TEST_F(DrawRoutineTest, ADrawWhoseRequestFailsStopsThereAndPaysBackWhatNeverCame) {
    OpenShop();
    const struct Case {
        const char* button;
        int kind;
        int size;
        bool tickets;
        // Paid back in currency, when paid so.
        int paidBack;
    } cases[] = {
        {"EventTenBtn", 0, 10, true, 0},          {"EventTenBtn", 0, 10, false, 560},
        {"GachaNormalTenBtn", 1, 10, true, 0},    {"GachaNormalTenBtn", 1, 10, false, 17500},
        {"GachaEpicTenBtn", 2, 10, true, 0},      {"GachaEpicTenBtn", 2, 10, false, 560},
        {"EquipmentGachaTenBtn", 3, 10, true, 0}, {"EquipmentGachaTenBtn", 3, 10, false, 280},
        {"EventOnceBtn", 0, 1, true, 0},          {"GachaNormalOnceBtn", 1, 1, false, 3000},
        {"GachaEpicOnceBtn", 2, 1, false, 100},   {"EquipmentGachaOnceBtn", 3, 1, false, 50},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.button) + (c.tickets ? " with tickets" : " with currency");
        const std::size_t kind = static_cast<std::size_t>(c.kind);
        goods().tiket[kind] = c.tickets ? 15 : 0;
        goods().gold = 40000;
        goods().vel = 2000;
        const int achievement = Achievement(AchieveMentType::EpicTiketDraw);
        const int failsAt = c.size == 1 ? 1 : 4;
        asked = 0;
        failing = {failsAt};
        Press(c.button);
        Queued();
        const int ticketsPaid = goods().tiket[kind];
        const int goldPaid = goods().gold;
        const int gemsPaid = goods().vel;
        ASSERT_TRUE(UntilList()) << what;
        world.Step(150);

        const int received = failsAt - 1;
        EXPECT_EQ(asked, failsAt) << what << ": no request after the failed one";
        EXPECT_EQ(Listed().size(), static_cast<std::size_t>(received)) << what;
        const int missing = c.size - received;
        if (c.tickets) {
            EXPECT_EQ(goods().tiket[kind], ticketsPaid + missing) << what;
        } else if (c.kind == 1) {
            EXPECT_EQ(goods().gold, goldPaid + c.paidBack) << what;
        } else {
            EXPECT_EQ(goods().vel, gemsPaid + c.paidBack) << what;
        }
        // The pay-back is pushed: the last push of its kind carries the balances after it.
        const auto push = std::find_if(net.sent.rbegin(), net.sent.rend(), [&](const NetWorkServeDatas& packet) {
            return packet.netWorkURLType == (c.tickets ? T::POST_UnitExpAndTickets : T::POST_UseMoneys);
        });
        ASSERT_NE(push, net.sent.rend()) << what;
        if (c.tickets) {
            EXPECT_EQ(push->requestValue.at(2 + kind), RequestValue(goods().tiket[kind])) << what;
        } else {
            EXPECT_EQ(push->requestValue, (std::vector<RequestValue>{goods().gold, goods().vel})) << what;
        }
        EXPECT_EQ(Achievement(AchieveMentType::EpicTiketDraw), achievement + (c.kind == 2 ? received : 0)) << what;
        Press("DoneBtn");
        Queued();
    }
}

TEST_F(DrawRoutineTest, ADrawWithNoResultOpensAnEmptyList) {
    OpenShop();
    goods().tiket[1] = 1;
    failing = {1};
    Press("GachaNormalOnceBtn");
    ASSERT_TRUE(UntilList());
    EXPECT_TRUE(shop().rewardPopup->activeSelf());
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Started("normalstart") + Started("result"), 0) << "nothing to reveal";
    EXPECT_EQ(goods().tiket[1], 1);
}

} // namespace

} // namespace popups_shop_DrawRoutineTest
