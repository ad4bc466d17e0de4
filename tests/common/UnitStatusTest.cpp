/*
 * Checks the five values that UnitStatus computes for heroes and normal units, with and without
 * equipment, and the zeros it gives when something it needs is absent. The fixture fills the
 * shared DataManager with two known rows; each test then changes the player's units and items and
 * asks again.
 */
#include "PlayerStateFixture.h"

#include "common/DataManager.h"

namespace common_UnitStatusTest {

namespace {

class UnitStatusTest : public PlayerStateFixture {
protected:
    UnitStatusTest() {
        DataManager::Instance().Clear();
        auto& rows = DataManager::Instance().playerDatas.emplace();
        rows[1] = Row(10.0f, 2, 3);
        // Normal units have their rows at 1000 plus their index, so unit 4 is found at 1004, apart
        // from the heroes.
        rows[1000 + 4] = Row(10.0f, 0, 0);
    }
    // The store outlives the fixture, so its rows would otherwise reach later tests.
    ~UnitStatusTest() override { DataManager::Instance().Clear(); }

    static std::shared_ptr<PlayerData> Row(float attack, int weapon, int armour) {
        auto row = std::make_shared<PlayerData>();
        row->attackDamage = attack;
        row->bulletLength = 100.0f;
        row->attackDelay = 60.0f;
        row->knockBack = 2.0f;
        row->bulletSpeed = 5.0f;
        row->useAbleAttItemIndex = weapon;
        row->useAbleDefItemIndex = armour;
        return row;
    }
    // Replaces everything held under this equipment index with a single item tied to the given
    // hero.
    void Wear(int index, int tier, int level, int hero) {
        data().ReplaceItemList(ItemType::Equipment, index,
                               {std::make_shared<Item>(ItemType::Equipment, 1, index, 1, 0, level, tier, hero)},
                               "test");
    }
};

TEST_F(UnitStatusTest, HeroesAndNormalUnitsBySingleFloatFormulas) {
    data().ReplaceItemList(ItemType::Unit, 4, {std::make_shared<Item>(4, 9, 0, 1, 0, CommonStatusInfo::NoSlots)},
                           "test");
    const auto normal = data().UnitStatus(UnitType::Normal, 4, 0);
    EXPECT_FLOAT_EQ(normal[0], 10.5f);
    EXPECT_FLOAT_EQ(normal[1], 1.01f * 100.0f + 3.0f);
    EXPECT_FLOAT_EQ(normal[2], 0.996f * 60.0f);
    EXPECT_FLOAT_EQ(normal[3], 2.0f);
    EXPECT_FLOAT_EQ(normal[4], 5.0f);

    const auto hero = data().UnitStatus(UnitType::Hero, 1, 1);
    EXPECT_FLOAT_EQ(hero[0], 10.3f);
    EXPECT_FLOAT_EQ(hero[2], 0.998f * 60.0f);

    // A reference, so the changes reach the player's own record and the next UnitStatus call sees
    // them.
    Unit& strong = *data().heroList[1];
    strong.tier = 2;
    strong.level = 5;
    // 2 and 3 are the weapon and armour indexes named in row 1, which lets this hero use both
    // items.
    Wear(2, 3, 4, 1);
    Wear(3, 2, 5, 1);
    std::shared_ptr<Item> weapon, armour;
    data().GetEquipMent(strong, weapon, armour);
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(armour, nullptr);
    const auto geared = data().UnitStatus(UnitType::Hero, 1, 1);
    // Worked through: 10 + 10 * 0.03 * 5 is 11.5, times 2.25 is 25.875, and times 1.034 is about
    // 26.755.
    EXPECT_FLOAT_EQ(geared[0], (1.0f + (0.002f * 12.0f + 0.01f)) * (2.25f * (10.0f + 10.0f * 0.03f * 5.0f)));
    EXPECT_FLOAT_EQ(geared[1], (3.0f * 0.01f + 1.0f) * 100.0f + 5.0f);
    EXPECT_FLOAT_EQ(geared[2], 0.98f * 0.98f * (std::pow(0.998f, 5.0f) * 60.0f) * (1.0f - 0.0002f * 10.0f));
    EXPECT_FLOAT_EQ(geared[3], 1.1f * 1.1f * 2.0f);
}

TEST_F(UnitStatusTest, MissingRecordsAndRowsGiveZerosWithAnError) {
    engine::LogCapture log;
    EXPECT_EQ(data().UnitStatus(UnitType::Hero, 5, 5), (std::array<float, 5>{}));
    // The row for normal unit 4 exists at 1004, but this test gives the player no such unit, so
    // the result is still zeros.
    EXPECT_EQ(data().UnitStatus(UnitType::Normal, 4, 0), (std::array<float, 5>{}));
    EXPECT_EQ(data().UnitStatus(UnitType::Hero, 1, 12), (std::array<float, 5>{}));
    // Each of the three calls logs exactly one error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
    std::shared_ptr<Item> weapon, armour;
    // A material is no hero, so no weapon is found for it.
    data().GetEquipMent(*data().ownItemList.at(ItemType::Material).at(0)[0], weapon, armour);
    EXPECT_EQ(weapon, nullptr);
}

} // namespace

} // namespace common_UnitStatusTest
