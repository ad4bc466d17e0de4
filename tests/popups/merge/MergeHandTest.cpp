// A merge of three items chosen by hand: the synthesis request, then, once the queue is idle, the
// tier-up, the two deletions with their refunds, the quest and achievement steps, the result and
// the sound; the routine works on the three chosen when it started.
#include "MergeTest.h"

namespace merge::test::popups_merge_MergeHandTest {
namespace {

using View = InventoryView;
using T = NetWorkURLType;

class MergeHandTest : public MergeTest {
protected:
    // Picks the three items by hand and presses the merge button; the synthesis request waits.
    void MergeByHand(const std::vector<std::shared_ptr<Item>>& triple) {
        for (const auto& item : triple)
            Pick(*item);
        ASSERT_TRUE(Enabled(MergePopup::MergeButton));
        // Drops what was recorded earlier, so the synthesis request is the first entry afterwards.
        net.sent.clear();
        Press(merge(), "MergeBtn");
    }
    // What the player state itself queues for the refunds and the steps of one merge, recorded on
    // twins of the consumed items with the state put back afterwards.
    std::vector<NetWorkServeDatas> ExpectedAfterMerge(View view, int kind, const std::vector<int>& consumedLevels) {
        // Goods and quest progress are saved because the deletions and quest steps below change
        // them, and the real merge has to start from the same values for its requests to match.
        const Goodsinfo goodsBefore = goods();
        const auto questsBefore = data().questList;
        std::vector<std::shared_ptr<Item>> twins;
        // Only the levels are taken over from the consumed items; the twins are of tier 0.
        for (int level : consumedLevels)
            twins.push_back(Own(view, kind, level, 0));
        const std::size_t before = net.sent.size();
        // Deletes in the order of consumedLevels, which must be the order in which the items are
        // chosen, since the requests are later compared one by one.
        for (const auto& item : twins)
            view == View::Unit ? data().DelUnit(*item) : data().DelEquipment(*item);
        // A unit merge steps only its achievement. An equipment merge steps a daily quest and an
        // achievement, then asks for the highest index of the kind.
        if (view == View::Unit) {
            data().AchievemnetClear(AchieveMentType::UnitMerge, 1);
        } else {
            data().DailyQuestClear(DailyQuestType::EquipmentMerge);
            data().AchievemnetClear(AchieveMentType::EquipmentMerge, 1);
            UserData::Request(T::Get_EquipmentMaxIndex, HTTPMethods::GET, {std::to_string(kind)});
        }
        // Answering lets the queued requests go through and be recorded. Those added since the
        // count taken above are copied out and then cut off, so the record is as it was.
        net.ReplyAll();
        std::vector<NetWorkServeDatas> queued(net.sent.begin() + static_cast<std::ptrdiff_t>(before), net.sent.end());
        net.sent.resize(before);
        goods() = goodsBefore;
        data().questList = questsBefore;
        return queued;
    }
};

// The kept item has the lowest level of the three, so neither level nor strength decides. Each
// consumed item of level 4 gives back 9 scrolls as a unit or 4500 gold as a piece, which makes 18
// or 9000 in all, while the kept one stays at level 1.
TEST_F(MergeHandTest, TheFirstChosenIsKeptWhateverTheLevelsAndTheOthersRefundTheirLevelUps) {
    struct Case {
        View view;
        int refundEach;
    };
    for (const Case& c : {Case{View::Unit, 9}, Case{View::Equipment, 4500}}) {
        SCOPED_TRACE(static_cast<int>(c.view));
        const auto kept = Own(c.view, 6, 1, 2), first = Own(c.view, 6, 4, 2), second = Own(c.view, 6, 4, 2);
        const int scrolls = goods().experienceScroll[0], gold = goods().gold;
        Open(c.view);
        MergeByHand({kept, first, second});
        Settle();
        EXPECT_EQ(kept->tier, 3);
        EXPECT_EQ(kept->level, 1);
        const ItemType type = c.view == View::Unit ? ItemType::Unit : ItemType::Equipment;
        EXPECT_EQ(data().ownItemList[type][6], (UserData::ItemList{kept}));
        // Each kind of item refunds in its own currency, and the other currency must not move.
        EXPECT_EQ(goods().experienceScroll[0] - scrolls, c.view == View::Unit ? 2 * c.refundEach : 0);
        EXPECT_EQ(goods().gold - gold, c.view == View::Equipment ? 2 * c.refundEach : 0);
        merge().SetClosePopUp(0);
    }
}

TEST_F(MergeHandTest, TheRequestsComeInOrderTheSynthesisFirstAndTheRefundsOnlyOnceTheQueueIsIdle) {
    for (View view : {View::Unit, View::Equipment}) {
        SCOPED_TRACE(static_cast<int>(view));
        const auto a = Own(view, 9, 3, 1), b = Own(view, 9, 5, 1), c = Own(view, 9, 2, 1);
        // Recorded before the screen opens, as the twins are put into the same list of kind 9 for
        // a while. Levels 5 and 2 are those of b and c; a is kept and refunds nothing.
        const std::vector<NetWorkServeDatas> after = ExpectedAfterMerge(view, 9, {5, 2});
        Open(view);
        audio().Clear();
        MergeByHand({a, b, c});
        // Several frames pass without a reply, which shows that the routine waits and queues
        // nothing more behind the synthesis.
        world.Step(3);
        EXPECT_EQ(NetWorkManager::Instance().currentProgressingNetworkCount(), 1) << "the synthesis waits alone";
        EXPECT_EQ(a->tier, 1) << "nothing applied before the reply";
        net.ReplyAll();
        ASSERT_EQ(net.sent.size(), 1u);
        EXPECT_EQ(net.sent[0].netWorkURLType, MergeEndpoint(view));
        EXPECT_EQ(net.sent[0].hTTPMethodsType, HTTPMethods::POST);
        // The value list starts with the kind, followed by the row of the kept item and then those
        // of the two consumed ones in the order chosen.
        EXPECT_EQ(MergeValues(net.sent[0]), (std::pair<int, std::vector<std::int32_t>>{
                                                1, {9, a->severTableIndex, b->severTableIndex, c->severTableIndex}}));
        EXPECT_EQ(audio().Starts(MergeSound()), 0);
        // The reply alone applies nothing; the routine notices the idle queue on the next frame,
        // and only then raises the tier and queues the refunds.
        world.Step();
        EXPECT_EQ(a->tier, 2);
        net.ReplyAll();
        // The synthesis plus the recorded follow-ups must be the whole traffic, so an additional
        // request fails here too.
        ASSERT_EQ(net.sent.size(), 1 + after.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(net.sent[1 + i].netWorkURLType, after[i].netWorkURLType) << i;
            EXPECT_EQ(net.sent[1 + i].requestValue, after[i].requestValue) << i;
        }
        EXPECT_EQ(Sent(T::Get_EquipmentMaxIndex), view == View::Equipment ? 1 : 0);
        EXPECT_EQ(audio().Starts(MergeSound()), 1) << "interface sound 3";
        EXPECT_FALSE(merge().mergeOn);
        merge().SetClosePopUp(0);
    }
}

TEST_F(MergeHandTest, AfterAMergeTheChoiceIsEmptyTheListFullAndTheResultShown) {
    const auto a = OwnUnit(4), b = OwnUnit(4), c = OwnUnit(4), d = OwnUnit(4), e = OwnUnit(4), f = OwnUnit(4);
    Open(View::Unit);
    MergeByHand({a, b, c});
    Settle();
    EXPECT_EQ(merge().mergeCount, 0);
    EXPECT_TRUE(merge().mergeItems.empty());
    for (int k = 0; k < MergePopup::Choices; ++k)
        EXPECT_FALSE(MarkerShown(k)) << k;
    // Six units less the two consumed leave four shown: a, now of tier 1, and d, e and f, which
    // form the one remaining group.
    EXPECT_EQ(ShownItems(merge()).size(), 4u);
    EXPECT_EQ(merge().mergeAbleItem.size(), 1u) << "d, e and f";
    EXPECT_TRUE(result().popupActive());
    EXPECT_TRUE(result().mergeResults[MergeResultPopup::UnitDetails]->activeSelf());
    EXPECT_EQ(Progress(QuestType::AchieveMent, static_cast<int>(AchieveMentType::UnitMerge)), 1);

    // The next triple merges too.
    Press(result(), "DoneBtn");
    MergeByHand({d, e, f});
    Settle();
    EXPECT_EQ(d->tier, 1);
    EXPECT_EQ(data().ownItemList[ItemType::Unit][4], (UserData::ItemList{a, d}));
}

// The routine must hold its own copy of the triple. Here the visible choice is emptied and
// refilled with d during the wait, yet a, b and c are merged and d keeps tier 0. The end of the
// merge then clears the new pick as well.
TEST_F(MergeHandTest, PicksAndUnpicksDuringTheWaitChangeNothingThatIsMerged) {
    const auto a = OwnUnit(11, 2), b = OwnUnit(11, 3), c = OwnUnit(11, 4), d = OwnUnit(11, 5);
    Open(View::Unit);
    MergeByHand({a, b, c});
    // Every chosen item unpicked (the list is full again) and another one picked, while it waits.
    Pick(*c);
    Pick(*b);
    Pick(*a);
    Pick(*d);
    EXPECT_EQ(merge().mergeCount, 1);
    Settle();
    EXPECT_EQ(a->tier, 1);
    EXPECT_EQ(d->tier, 0);
    EXPECT_EQ(data().ownItemList[ItemType::Unit][11], (UserData::ItemList{a, d}));
    EXPECT_EQ(MergeValues(SentOf(T::POST_UseUnitMerge).at(0)).second,
              (std::vector<std::int32_t>{11, a->severTableIndex, b->severTableIndex, c->severTableIndex}));
    EXPECT_EQ(merge().mergeCount, 0);
    EXPECT_FALSE(MarkerShown(0));
}

TEST_F(MergeHandTest, TheButtonsAndTheCloseWaitWhileAMergeRuns) {
    const auto a = OwnUnit(12), b = OwnUnit(12), c = OwnUnit(12);
    Open(View::Unit);
    MergeByHand({a, b, c});
    // All three presses come while the synthesis is unanswered. None may start a second merge or
    // close the screen, so one request is sent in total.
    Press(merge(), "MergeBtn");
    Press(merge(), "MergeAllBtn");
    Press(merge(), "CancleBtn");
    EXPECT_TRUE(merge().popupActive()) << "the inventory's fetch would replace the lists under the merge";
    EXPECT_EQ(inventory->opened, 0);
    Settle();
    EXPECT_EQ(Sent(T::POST_UseUnitMerge), 1);
    // The same button works once the merge has ended, so the block is lifted and not permanent.
    Press(merge(), "CancleBtn");
    EXPECT_FALSE(merge().popupActive());
    EXPECT_EQ(inventory->opened, 1);
}

} // namespace
} // namespace merge::test::popups_merge_MergeHandTest
