// The starts of the guided tutorials 6 to 21 over the real lobby: the search of each finds what its
// player state offers, remembers what the later sub-steps need, and finds nothing without it.
#include "StepsTest.h"

#include "common/QuestData.h"

#include <functional>
#include <ostream>

namespace tutorial::test::tutorial_steps_TutorialStartsTest {
namespace {

// Only the quest at `position` waits to be claimed (the lobby's login makes a daily quest claimable).
void OnlyQuest(QuestType type, int position) {
    for (QuestData& quest : Player().questList[type])
        quest.isClear = 0;
    Player().questList[type].at(static_cast<std::size_t>(position)).isClear = 1;
}
void NoQuest() {
    for (auto& [type, quests] : Player().questList)
        for (QuestData& quest : quests)
            quest.isClear = 0;
}

struct Case {
    int tutorial;
    // The player state the search finds, set before the lobby loads (the lists are built then).
    std::function<void()> arrange;
    // What the start remembers in slotIndex; -1 when it remembers nothing there.
    int slotIndex;
    // What is set once the lobby has loaded (its login makes a daily quest claimable).
    std::function<void()> loaded = [] {};

    friend std::ostream& operator<<(std::ostream& out, const Case& c) { return out << "tutorial " << c.tutorial; }
};

const Case Cases[] = {
    {12,
     [] {
         OwnHero(0);
         OwnPiece(WearIndexes(0).first);
     },
     0},
    {14,
     [] {
         OwnHero(0, 3);
         Player().goodsinfo.experienceScroll[1] = 4;
     },
     4},
    {15,
     [] {
         OwnUnit(0, 1);
         Player().goodsinfo.experienceScroll[0] = 2;
     },
     -1},
    {16, [] { OwnHero(3)->piece = 20; }, 3},
    {17, [] { GlobalData::Instance().offlineRewardCount = 8; }, -1},
    {18, [] {}, 2, [] { OnlyQuest(QuestType::Daily, 2); }},
    {19, [] {}, 3, [] { OnlyQuest(QuestType::AchieveMent, 3); }},
    {20, [] { Player().letterInfoList.emplace_back(); }, -1},
};

class TutorialStartsTest : public StepsTest, public ::testing::WithParamInterface<Case> {
protected:
    TutorialStartsTest() {
        Player().userInfo.userLevel = 30;
        Player().goodsinfo.experienceScroll = {0, 0};
    }
    bool Finds() { return StepsTest::Finds(GetParam().tutorial); }
};

TEST_P(TutorialStartsTest, FindsWhatThePlayerOffersAndRemembersIt) {
    GetParam().arrange();
    OpenSettledLobby();
    NoQuest();
    GetParam().loaded();
    EXPECT_TRUE(Finds());
    if (GetParam().slotIndex >= 0) {
        EXPECT_EQ(frame.slotIndex, GetParam().slotIndex);
    }
}

TEST_P(TutorialStartsTest, FindsNothingWithoutIt) {
    OpenSettledLobby();
    NoQuest();
    EXPECT_FALSE(Finds());
}

INSTANTIATE_TEST_SUITE_P(Tutorials, TutorialStartsTest, ::testing::ValuesIn(Cases));

using TutorialStartEdgesTest = StepsTest;

TEST_F(TutorialStartEdgesTest, TheOfflineRewardsWaitForAllEight) {
    OpenSettledLobby();
    for (const auto& [waiting, found] : {std::pair(7, false), std::pair(8, true)}) {
        GlobalData::Instance().offlineRewardCount = waiting;
        EXPECT_EQ(Finds(17), found) << waiting << " waiting";
    }
}

TEST_F(TutorialStartEdgesTest, TheHeroLevelUpAsksTheCostOfTheListsFirstHeroAndThatItIsOwned) {
    Player().userInfo.userLevel = 12;
    OwnHero(0, 3);
    OpenSettledLobby();
    const auto finds = [this] { return Finds(14); };
    Player().goodsinfo.experienceScroll[1] = 3;
    EXPECT_FALSE(finds()) << "a level-up from 3 costs 4 hero scrolls";
    Player().goodsinfo.experienceScroll[1] = 4;
    EXPECT_TRUE(finds());
    // The list shows a hero the player can unlock but does not own yet: growth cannot act on it.
    Player().heroList[0]->isOwn = false;
    EXPECT_FALSE(finds());
}

TEST_F(TutorialStartEdgesTest, TheEquipmentStartNamesTheFirstWearerInTheHeroScreensOrder) {
    Player().userInfo.userLevel = 20;
    OwnHero(0, 1);
    OwnHero(4, 5);
    OwnPiece(WearIndexes(0).second);
    OwnPiece(WearIndexes(4).first);
    OpenSettledLobby();
    ASSERT_TRUE(Finds(12));
    EXPECT_EQ(frame.slotIndex, 0) << "the level 5 hero is listed first";
    EXPECT_EQ(frame.item, Player().ownItemList[ItemType::Equipment][WearIndexes(4).first].front());
    const HeroSlot* first = TutorialSearch::SlotAt<HeroSlot>(*frame.Heroes(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->unit->index, 4);
}

TEST_F(TutorialStartEdgesTest, TheUnitLevelUpReadsALongInventoryOverAFewTurns) {
    Player().userInfo.userLevel = 10;
    Player().goodsinfo.experienceScroll[0] = 10;
    for (int i = 0; i < 450; ++i)
        OwnUnit(i % 15, 10, 4);
    OwnUnit(3, 1);
    OpenSettledLobby();
    const int listed = static_cast<int>(frame.Inventory()->Scrollslots().size());
    ASSERT_EQ(TutorialSearch::FirstUnitToLevel(*frame.Inventory()), listed - 1) << "sorted last";
    const int turns = (listed + static_cast<int>(TutorialSearch::SlotsPerTurn) - 1) /
                      static_cast<int>(TutorialSearch::SlotsPerTurn);
    for (int turn = 1; turn < turns; ++turn)
        EXPECT_FALSE(Finds(15)) << "turn " << turn;
    EXPECT_TRUE(Finds(15)) << "turn " << turns;
}

} // namespace
} // namespace tutorial::test::tutorial_steps_TutorialStartsTest
