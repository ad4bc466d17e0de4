/*
 * Pins down the layout of a new player state and the rules for changing it. The fixed sizes matter
 * because server replies address heroes, quests and item lists by index, and the checked look-ups
 * refuse an index outside that layout with a logged error. Clearing returns to the same layout but
 * takes two counters from the device's save. Refilling an item list replaces its content and
 * numbers the items anew.
 */
#include "PlayerStateFixture.h"

#include "common/BaseSave.h"
#include "common/GameDefine.h"
#include "engine/core/Debug.h"

namespace common_UserDataTest {

namespace {

class UserDataTest : public PlayerStateFixture {};

TEST_F(UserDataTest, AFreshStateHasTheFixedLayout) {
    const UserData& d = data();
    ASSERT_EQ(d.heroList.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const Unit& hero = *d.heroList[static_cast<std::size_t>(i)];
        EXPECT_EQ(hero.index, i);
        EXPECT_EQ(hero.listIndex, i);
        EXPECT_EQ(hero.level, 1);
        EXPECT_EQ(hero.tier, 0);
        EXPECT_FALSE(hero.isOwn);
        // The sum over the slots of a hero that is in no party equals this constant.
        EXPECT_EQ(hero.slotPlusValues(), CommonStatusInfo::NoPartyValue);
    }
    EXPECT_EQ(d.goodsinfo.experienceScroll, (std::array<int, 2>{100, 100}));
    EXPECT_EQ(d.goodsinfo.gold, 0);
    EXPECT_EQ(d.goodsinfo.vel, 0);
    EXPECT_EQ(d.goodsinfo.nowEnergy, 0);
    // The 15 lists exist from the start though they are empty, so at() works for indexes 0 to 14
    // before a reply has arrived.
    for (ItemType type : {ItemType::Unit, ItemType::Equipment}) {
        ASSERT_EQ(d.ownItemList.at(type).size(), 15u);
        for (const auto& [index, list] : d.ownItemList.at(type))
            EXPECT_TRUE(list.empty());
    }
    const auto& materials = d.ownItemList.at(ItemType::Material);
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_EQ(materials.at(0).size(), 2u);
    EXPECT_EQ(materials.at(1).size(), 4u);
    EXPECT_EQ(materials.at(2).size(), 12u);
    // Unlike units and equipment, materials are present from the start with a count of 0. Their
    // position in the group is their index, and -1 marks that level and tier do not apply.
    for (const auto& [group, list] : materials) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->itemKind, group);
            EXPECT_EQ(list[i]->index, static_cast<int>(i));
            EXPECT_EQ(list[i]->count, 0);
            EXPECT_EQ(list[i]->level, -1);
            EXPECT_EQ(list[i]->tier, -1);
        }
    }
    ASSERT_EQ(d.questList.at(QuestType::Daily).size(), 10u);
    ASSERT_EQ(d.questList.at(QuestType::AchieveMent).size(), 14u);
    EXPECT_EQ(d.questList.at(QuestType::AchieveMent)[13].questKind, 13);
    EXPECT_EQ(d.passList.size(), 15u);
    EXPECT_EQ(d.ipDungeon, (std::map<std::string, int>{{"ip_0", 0}, {"ip_1", 0}, {"ip_2", 0}, {"ip_3", 0}}));
    EXPECT_EQ(d.destinyDungeon.count("destiny_3"), 1u);
    EXPECT_TRUE(d.CheckFirstStage());
}

TEST_F(UserDataTest, ClearStartsAfreshAndReadsTheDeviceCountersAgain) {
    data().goodsinfo.gold = 500;
    data().heroList[3]->GetUnit();
    // Saved before Clear, because Clear is what copies the stored numbers into the state: 12 and
    // 40 must survive while the 500 gold is dropped.
    BaseSave::SaveBinary("KillSlime", 12);
    BaseSave::SaveBinary("UseEnergy", 40);
    data().Clear();
    EXPECT_EQ(data().goodsinfo.gold, 0);
    EXPECT_FALSE(data().heroList[3]->isOwn);
    EXPECT_EQ(data().killSlimeCount, 12);
    EXPECT_EQ(data().useEnergeCount, 40);
}

TEST_F(UserDataTest, CheckedLookUpsSkipIndexesOutsideTheLayout) {
    engine::LogCapture log;
    // The text passed along ends up in the error, which lets the counts below tell the callers
    // apart. Hero indexes 12 and -1 log one error each; 11 is the last hero and logs none.
    EXPECT_EQ(data().FindHero(12, "Get_HeroCharacts"), nullptr);
    EXPECT_EQ(data().FindHero(-1, "Get_HeroCharacts"), nullptr);
    EXPECT_NE(data().FindHero(11, "Get_HeroCharacts"), nullptr);
    EXPECT_EQ(data().FindQuest(QuestType::Daily, 10, "Get_DailyQuest"), nullptr);
    EXPECT_EQ(data().FindQuest(QuestType::AchieveMent, 14, "Get_Achievement"), nullptr);
    EXPECT_NE(data().FindQuest(QuestType::AchieveMent, 13, "Get_Achievement"), nullptr);
    data().SetTutorialClear(50, true, "Get_TutorialRead");
    data().SetTutorialClear(22, true, "Get_TutorialRead");
    EXPECT_TRUE(data().tutorialIsClear[22]);
    EXPECT_FALSE(data().ReplaceItemList(ItemType::Unit, 15, {}, "Get_NormalCharacts"));
    // Material group 0 exists, yet it is refused: this call replaces unit and equipment lists.
    // Together with unit list 15 that makes two errors.
    EXPECT_FALSE(data().ReplaceItemList(ItemType::Material, 0, {}, "Get_NormalCharacts"));
    EXPECT_EQ(log.Count(engine::LogType::Error, "Get_HeroCharacts"), 2);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Get_TutorialRead"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Get_NormalCharacts"), 2);
}

TEST_F(UserDataTest, ARefilledItemListIsNumberedInReplyOrder) {
    // Both items are built for list 4 with server rows 70 and 71. Their listIndex comes from the
    // position in the reply, 0 and 1.
    UserData::ItemList units{std::make_shared<Item>(4, 70, 9, 3, 1, CommonStatusInfo::NoSlots),
                             std::make_shared<Item>(4, 71, 9, 5, 2, CommonStatusInfo::NoSlots)};
    ASSERT_TRUE(data().ReplaceItemList(ItemType::Unit, 4, units, "Get_NormalCharacts"));
    const auto& list = data().ownItemList.at(ItemType::Unit).at(4);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->severTableIndex, 70);
    EXPECT_EQ(list[0]->listIndex, 0);
    EXPECT_EQ(list[1]->listIndex, 1);
}

} // namespace

} // namespace common_UserDataTest
