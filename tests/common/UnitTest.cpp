/*
 * Checks what a hero's tier and level gains cost and which server requests they cause. The tests
 * reach heroes through the fixture's shared player state: they set fields by hand, run an
 * operation, then compare the hero, its piece material and the recorded requests. Tables of cases
 * share one test body, so player state and request log are cleared before the hero of the next
 * case is looked up. Records arriving from the server are covered too, including refused ones.
 */
#include "PlayerStateFixture.h"

namespace common_UnitTest {

namespace {

using Values = std::vector<RequestValue>;

class UnitTest : public PlayerStateFixture {
protected:
    Unit& Hero(int index) { return *data().heroList[static_cast<std::size_t>(index)]; }
    // Material group 2 holds one piece entry per hero, at the hero's own index.
    int PieceMaterial(int index) {
        return data().ownItemList.at(ItemType::Material).at(2)[static_cast<std::size_t>(index)]->count;
    }
};

TEST_F(UnitTest, TierUpSpendsPiecesUpToTierFive) {
    struct Case {
        int tier;
        int pieces;
        bool isUp;
        int tierAfter;
        int piecesAfter;
    };
    // A tier up costs 20 pieces times the next tier: 20 from tier 0, 60 from tier 2 (61 leaves 1),
    // 100 from tier 4. At tier 5 even 500 pieces change nothing.
    const std::vector<Case> cases{
        {0, 19, false, 0, 19}, {0, 20, true, 1, 0}, {4, 100, true, 5, 0}, {5, 500, false, 5, 500}, {2, 61, true, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tier) + "/" + std::to_string(c.pieces));
        data().Clear();
        net.sent.clear();
        Unit& hero = Hero(2);
        hero.GetUnit();
        hero.tier = c.tier;
        hero.piece = c.pieces;
        // Starting from the opposite of the expected answer proves that TierUp writes the flag
        // both when it succeeds and when it refuses.
        bool isUp = !c.isUp;
        hero.TierUp(isUp);
        EXPECT_EQ(isUp, c.isUp);
        EXPECT_EQ(hero.tier, c.tierAfter);
        EXPECT_EQ(hero.piece, c.piecesAfter);
        const auto sent = Sent();
        if (!c.isUp) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        EXPECT_EQ(PieceMaterial(2), c.piecesAfter) << "the piece material follows the hero";
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].netWorkURLType, NetWorkURLType::POST_Achievement);
        EXPECT_EQ(sent[0].requestValue, (Values{static_cast<int>(AchieveMentType::HeroTier), 1, 0}));
        EXPECT_EQ(sent[1].netWorkURLType, NetWorkURLType::POST_UseHeroCharacts);
    }
    Unit& capped = Hero(3);
    capped.GetUnit();
    capped.tier = 5;
    capped.piece = 200;
    EXPECT_TRUE(capped.ableTierUp()) << "the tier cap is not part of the test";
}

TEST_F(UnitTest, LevelUpNeedsScrollsAndALevelBelowThePlayers) {
    struct Case {
        int playerLevel;
        int level;
        int scrolls;
        bool isUp;
    };
    // Leaving level n takes n + 1 scrolls and a hero level below the player's. Level 3 therefore
    // fails with 3 scrolls and passes with 4, while level 5 under a level 5 player fails despite
    // 100.
    const std::vector<Case> cases{{5, 4, 5, true}, {5, 5, 100, false}, {5, 3, 3, false}, {5, 3, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.scrolls));
        data().Clear();
        net.sent.clear();
        data().userInfo.userLevel = c.playerLevel;
        data().goodsinfo.experienceScroll[1] = c.scrolls;
        Unit& hero = Hero(0);
        hero.GetUnit();
        hero.level = c.level;
        bool isUp = false;
        hero.LevelUp(isUp);
        EXPECT_EQ(isUp, c.isUp);
        EXPECT_EQ(hero.level, c.isUp ? c.level + 1 : c.level);
        EXPECT_EQ(data().goodsinfo.experienceScroll[1], c.isUp ? c.scrolls - c.level - 1 : c.scrolls);
        Sent();
        if (c.isUp)
            EXPECT_EQ(net.Endpoints(), (std::vector<NetWorkURLType>{
                                           NetWorkURLType::POST_UnitExpAndTickets, NetWorkURLType::POST_Achievement,
                                           NetWorkURLType::POST_DailyQuest, NetWorkURLType::POST_DailyQuest,
                                           NetWorkURLType::POST_DailyQuest, NetWorkURLType::POST_UseHeroCharacts}));
        else
            EXPECT_TRUE(net.sent.empty());
    }
}

TEST_F(UnitTest, APartyChangeSendsTheHeroRecord) {
    Unit& hero = Hero(5);
    hero.GetUnit();
    hero.tier = 2;
    hero.piece = 7;
    hero.SetEnterSlot(StageType::Season, 1);
    hero.SetEnterSlot(StageType::Season, -1);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].netWorkURLType, NetWorkURLType::POST_UseHeroCharacts);
    // Index, owned, level, tier and pieces come first, then ten slots. Season is the fourth slot:
    // 1 after entering, -1 again in the next record.
    EXPECT_EQ(sent[0].requestValue, (Values{5, true, 1, 2, 7, -1, -1, -1, 1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(sent[1].requestValue, (Values{5, true, 1, 2, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(UnitTest, TheServerRecordFillsTheHeroAndItsPieceMaterial) {
    engine::LogCapture log;
    Hero(7).SetHero(7, true, 9, 3, 44, {0, -1, -1, 2, -1, -1, -1, -1, -1, -1});
    EXPECT_TRUE(Hero(7).isOwn);
    EXPECT_EQ(Hero(7).level, 9);
    // The sum of the ten slots: 0 + 2 and eight times -1.
    EXPECT_EQ(Hero(7).slotPlusValues(), -6);
    EXPECT_EQ(PieceMaterial(7), 44);
    // Index 12 is outside the twelve heroes, and the next record carries two slots instead of ten;
    // both are refused whole.
    Hero(7).SetHero(12, true, 1, 1, 1, std::vector<int>(10, -1));
    Hero(7).SetHero(7, true, 1, 1, 1, {1, 2});
    EXPECT_EQ(Hero(7).level, 9) << "bad records change nothing";
    EXPECT_EQ(log.Count(engine::LogType::Error, "Get_HeroCharacts"), 2);
}

TEST_F(UnitTest, TheFirstOwnedHeroThatCanTierUpIsFound) {
    // The 99 shows that a failed search overwrites the caller's value with -1.
    int ableIndex = 99;
    EXPECT_FALSE(data().AbleHeroTierUp(ableIndex));
    EXPECT_EQ(ableIndex, -1);
    Hero(1).piece = 100; // not owned
    Hero(4).GetUnit();
    Hero(4).piece = 20;
    Hero(6).GetUnit();
    Hero(6).piece = 20;
    EXPECT_TRUE(data().AbleHeroTierUp(ableIndex));
    EXPECT_EQ(ableIndex, 4);
}

} // namespace

} // namespace common_UnitTest
