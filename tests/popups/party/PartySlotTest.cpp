// A member's power in single precision, in the order of operations the party screen uses.
#include "../PartyLobbyTest.h"

namespace popups_party_PartySlotTest {

namespace {

class PartySlotTest : public party::test::PartyLobbyTest {
protected:
    // A piece of an equipment index worn by a hero.
    static void Wear(int hero, bool weapon, int tier, int level) {
        const PlayerData& row = *DataManager::Instance().playerDatas->at(hero);
        const int index = weapon ? row.useAbleAttItemIndex : row.useAbleDefItemIndex;
        data().ownItemList[ItemType::Equipment][index].push_back(
            std::make_shared<Item>(ItemType::Equipment, weapon ? 1 : 0, index, 40 + index, 0, level, tier, hero));
    }
};

TEST_F(PartySlotTest, AMembersPowerInSinglePrecision) {
    const struct Case {
        const char* what;
        std::shared_ptr<CommonStatusInfo> member;
        float power;
    } cases[] = {
        {"hero level 1, tier 0, nothing worn", OwnHero(0, 1, 0), 103.0f},
        {"normal unit level 1, tier 0", OwnUnit(0, 1, 0), 31.499998f},
        {"hero level 10, tier 2, weapon of tier 1 and level 5", OwnHero(4, 10, 2), 336.375f},
        {"hero level 10, tier 2, weapon and armour", OwnHero(6, 10, 2), 370.0125f},
        {"normal unit level 5, tier 2", OwnUnit(9, 5, 2), 108.37499f},
    };
    Wear(4, true, 1, 5);
    Wear(6, true, 1, 5);
    Wear(6, false, 0, 10);
    for (const Case& c : cases) EXPECT_FLOAT_EQ(PartySlot::MemberPower(*c.member), c.power) << c.what;
    // The normal unit stays a hair below 31.5, so the pair of the first two shows 134 either way.
    EXPECT_LT(PartySlot::MemberPower(*cases[1].member), 31.5f);
    // A piece that another hero wears counts for nobody else.
    Wear(5, true, 3, 9);
    EXPECT_FLOAT_EQ(PartySlot::MemberPower(*OwnHero(0, 1, 0)), 103.0f);
}

} // namespace

} // namespace popups_party_PartySlotTest
