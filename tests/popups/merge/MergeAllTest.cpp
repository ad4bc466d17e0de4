// Merge-all: one candidate searched a frame (the first at once), then one synthesis request for
// every complete triple; once the queue is idle the triples are applied, counted and listed.
#include "MergeTest.h"

namespace merge::test::popups_merge_MergeAllTest {
namespace {

using View = InventoryView;
using T = NetWorkURLType;

// Drives the merge-all button of the synthesis screen from the press to the applied result. A test
// owns items in threes, opens a view so that its candidates are collected, presses the button and
// then lets frames and server replies pass until mergeOn drops. The tests look at both ends: the
// values in the one request, four per triple with the kind first and the kept item second, and the
// owned lists, refunds, quest counts and result slots afterwards. Items changed between opening
// and pressing show that each candidate is searched again rather than taken from the earlier
// check.
class MergeAllTest : public MergeTest {
protected:
    // Presses merge-all and answers every request until the routine has ended.
    void MergeAll() {
        // A fatal assertion leaves only this helper, not the calling test, so after a failure here
        // the caller's own expectations still run.
        ASSERT_TRUE(Enabled(MergePopup::MergeAllButton));
        Press(merge(), "MergeAllBtn");
        // The condition answers whatever is queued each time it is tested, so the routine sees its
        // queue go idle. It gives up after 100 frames, which keeps a stuck routine from hanging
        // the test.
        ASSERT_TRUE(world.StepUntil(
            [this] {
                net.ReplyAll();
                return !merge().mergeOn;
            },
            100));
    }
    // Any view other than Unit counts as equipment, so it is meant for those two views only.
    static ItemType TypeOf(View view) { return view == View::Unit ? ItemType::Unit : ItemType::Equipment; }
};

// The two items that are not kept are each refunded by their level: 5 + 27 = 32 scrolls for units,
// 2500 + 13500 = 16000 gold for equipment.
TEST_F(MergeAllTest, TheHighestLevelOfATripleIsKeptTheEarlierInTakenOrderAndTheOthersRefunded) {
    struct Case {
        View view;
        int refundOfThree, refundOfSeven;
    };
    for (const Case& c : {Case{View::Unit, 5, 27}, Case{View::Equipment, 2500, 13500}}) {
        SCOPED_TRACE(static_cast<int>(c.view));
        // Taken from the end: the level-3 item first, then the two of level 7.
        const auto second7 = Own(c.view, 3, 7, 1), first7 = Own(c.view, 3, 7, 1), three = Own(c.view, 3, 3, 1);
        // Read before the merge, as the refund is measured as a difference from these amounts.
        const int scrolls = goods().experienceScroll[0], gold = goods().gold;
        Open(c.view);
        // Drops the requests made while opening, so that what is counted below was sent by the
        // merge.
        net.sent.clear();
        MergeAll();
        EXPECT_EQ(first7->tier, 2);
        // Level 7 is carried over unchanged; only the tier rises, from 1 to 2.
        EXPECT_EQ(first7->level, 7);
        EXPECT_EQ(data().ownItemList[TypeOf(c.view)][3], (UserData::ItemList{first7}));
        // Units give back experience scrolls and equipment gives back gold, so the view picks
        // which difference is compared.
        const int refunded = c.view == View::Unit ? goods().experienceScroll[0] - scrolls : goods().gold - gold;
        EXPECT_EQ(refunded, c.refundOfThree + c.refundOfSeven);
        const auto [count, values] = MergeValues(SentOf(MergeEndpoint(c.view)).at(0));
        // The count is in triples, not items: three items make one.
        EXPECT_EQ(count, 1);
        EXPECT_EQ(values, (std::vector<std::int32_t>{3, first7->severTableIndex, three->severTableIndex,
                                                     second7->severTableIndex}))
            << "the kept item's row first";
        EXPECT_EQ(Sent(T::Get_EquipmentMaxIndex), 0);
        EXPECT_EQ(audio().Starts(MergeSound()), 0);
        merge().SetClosePopUp(0);
    }
}

TEST_F(MergeAllTest, FourteenCandidatesAreSearchedOneAFrameAndSentAsFiftySixValues) {
    // Each kind gets copies of level 1, 2 and 3, created in that order, so the last one in its
    // list is the one to keep.
    for (int kind = 0; kind < 14; ++kind)
        for (int i = 0; i < 3; ++i)
            OwnUnit(kind, 1 + i);
    Open(View::Unit);
    ASSERT_EQ(merge().mergeAbleItem.size(), 14u);
    NetWorkManager& queue = NetWorkManager::Instance();
    Press(merge(), "MergeAllBtn");
    // The press's frame searched the first candidate; 13 more frames, one candidate each.
    world.Step(13);
    // All 14 candidates are searched by now, 1 in the press's frame and 13 since, yet nothing may
    // be queued until the search is over.
    EXPECT_EQ(queue.currentProgressingNetworkCount(), 0);
    world.Step();
    ASSERT_EQ(queue.currentProgressingNetworkCount(), 1) << "queued in the frame after the last candidate";
    net.ReplyAll();
    const auto [count, values] = MergeValues(SentOf(T::POST_UseUnitMerge).at(0));
    // All triples travel in a single request: 14 triples of 4 values make the 56.
    EXPECT_EQ(count, 14);
    EXPECT_EQ(values.size(), 56u);
    for (int kind = 0; kind < 14; ++kind) {
        // Triple n starts at value 4n, in the order the kinds were created. For kind 2, value 8 is
        // the kind and value 9 the kept copy's index.
        EXPECT_EQ(values[static_cast<std::size_t>(4 * kind)], kind);
        EXPECT_EQ(values[static_cast<std::size_t>(4 * kind + 1)],
                  data().ownItemList[ItemType::Unit][kind].back()->severTableIndex)
            << "the level-3 copy is kept";
    }
    // The reply has emptied the queue, and this frame lets the routine notice it and apply the
    // triples. The achievement and the result list are therefore read only after it.
    world.Step();
    EXPECT_EQ(Progress(QuestType::AchieveMent, static_cast<int>(AchieveMentType::UnitMerge)), 14);
    EXPECT_EQ(Slots(result()).size(), 14u);
}

TEST_F(MergeAllTest, ATripleBrokenAfterTheCheckIsLeftOutOfTheRequestAndTheCount) {
    std::vector<std::shared_ptr<Item>> units;
    // Filled kind by kind, so kind 1 is at 0 to 2, kind 2 at 3 to 5 and kind 3 at 6 to 8. Index 4
    // below is the middle unit of kind 2.
    for (int kind : {1, 2, 3})
        for (int i = 0; i < 3; ++i)
            units.push_back(OwnUnit(kind));
    Open(View::Unit);
    ASSERT_EQ(merge().mergeAbleItem.size(), 3u);
    // Between the check and the search: one unit of kind 2 into a party.
    Seat(units[4], StageType::CampaignStage, 1);
    MergeAll();
    // With one unit seated, kind 2 has two usable copies left and drops out. The others close up
    // without a gap: 2 triples, 8 values, kind 1 at value 0 and kind 3 at value 4.
    const auto [count, values] = MergeValues(SentOf(T::POST_UseUnitMerge).at(0));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(values.size(), 8u);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[4], 3);
    EXPECT_EQ(Progress(QuestType::AchieveMent, static_cast<int>(AchieveMentType::UnitMerge)), 2);
    // The two free copies of the broken triple must not be consumed either.
    EXPECT_EQ(data().ownItemList[ItemType::Unit][2].size(), 3u);
    EXPECT_EQ(Slots(result()).size(), 2u);
}

TEST_F(MergeAllTest, WithEveryTripleBrokenNothingIsSentAndNoResultShows) {
    std::vector<std::shared_ptr<Item>> units;
    for (int i = 0; i < 3; ++i)
        units.push_back(OwnPiece(7));
    Open(View::Equipment);
    // Changed after the check has enabled the button, so merge-all can still be pressed although
    // only two of the three pieces are usable.
    units[0]->useState = 2;
    net.sent.clear();
    // With nothing to send there is no reply to wait for, and the routine must still end by itself
    // and clear mergeOn.
    MergeAll();
    EXPECT_TRUE(net.sent.empty());
    EXPECT_FALSE(result().popupActive());
    EXPECT_FALSE(Enabled(MergePopup::MergeAllButton)) << "checked again";
    EXPECT_EQ(Progress(QuestType::AchieveMent, static_cast<int>(AchieveMentType::EquipmentMerge)), 0);
}

TEST_F(MergeAllTest, EquipmentCountsTheDailyQuestAndTheAchievementByTheTriples) {
    // Two kinds make two triples, so a count of 2 tells counting by triple from counting by press,
    // which would give 1.
    for (int kind : {0, 5})
        for (int i = 0; i < 3; ++i)
            OwnPiece(kind);
    Open(View::Equipment);
    MergeAll();
    EXPECT_EQ(Progress(QuestType::Daily, static_cast<int>(DailyQuestType::EquipmentMerge)), 2);
    EXPECT_EQ(Progress(QuestType::AchieveMent, static_cast<int>(AchieveMentType::EquipmentMerge)), 2);
    EXPECT_EQ(Sent(T::Get_EquipmentMaxIndex), 0);
}

TEST_F(MergeAllTest, ItStartsAndEndsWithAnEmptyChoiceSoALaterHandMergeWorks) {
    const auto a = OwnUnit(5), b = OwnUnit(5), c = OwnUnit(5);
    // A second triple leaves a candidate to search after the press's frame, so the routine is
    // still running when the pick below is made.
    const auto x = OwnUnit(6), y = OwnUnit(6), z = OwnUnit(6);
    const auto lone = OwnUnit(7);
    Open(View::Unit);
    Pick(*a);
    ASSERT_EQ(merge().mergeCount, 1);
    Press(merge(), "MergeAllBtn");
    // The pick made before the press is dropped at once, together with its marker.
    EXPECT_EQ(merge().mergeCount, 0);
    EXPECT_FALSE(MarkerShown(0));
    // A pick while it runs (of an item it is about to consume).
    Pick(*b);
    ASSERT_EQ(merge().mergeCount, 1);
    ASSERT_TRUE(world.StepUntil(
        [this] {
            net.ReplyAll();
            return !merge().mergeOn;
        },
        100));
    // The choice is emptied again at the end. Without that, the pick of a consumed unit would stay
    // and take up a place in the next hand merge.
    EXPECT_EQ(merge().mergeCount, 0);
    EXPECT_TRUE(merge().mergeItems.empty());
    EXPECT_FALSE(MarkerShown(0));
    EXPECT_EQ(data().ownItemList[ItemType::Unit][5].size(), 1u);

    // Three new units of a kind, picked and merged by hand.
    Press(result(), "DoneBtn");
    const auto p = OwnUnit(8), q = OwnUnit(8), r = OwnUnit(8);
    // The three units were added while the screen was open, so the list is built again before they
    // can be picked.
    merge().SetMergeAllItems();
    world.Step();
    for (const auto& item : {p, q, r})
        Pick(*item);
    ASSERT_TRUE(Enabled(MergePopup::MergeButton));
    Press(merge(), "MergeBtn");
    Settle();
    // Three units of equal level merge into p, the first one picked: it rises from tier 0 to 1 and
    // is the only one of its kind left.
    EXPECT_EQ(p->tier, 1);
    EXPECT_EQ(data().ownItemList[ItemType::Unit][8], (UserData::ItemList{p}));
    // A single unit of a kind never forms a triple, so neither merge may touch it.
    EXPECT_EQ(lone->tier, 0);
}

} // namespace
} // namespace merge::test::popups_merge_MergeAllTest
