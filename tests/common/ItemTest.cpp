/*
 * Checks owned equipment and units: levelling, removal with refund, wearing, party slots and the
 * records sent for each. Equip() and Units() put known items into the player data through
 * ReplaceItemList() and return the live list, so changes made by the code under test show up in
 * it. Row numbers start at 100 and 200, which makes items easy to tell apart in the requests. An
 * equipment record holds an exists flag, kind, row, level, tier and wearer; a unit record has ten
 * party slots in place of the wearer.
 */
#include "PlayerStateFixture.h"

namespace common_ItemTest {

namespace {

using Values = std::vector<RequestValue>;

class ItemTest : public PlayerStateFixture {
protected:
    // The user level limits item levels, so it is set well above the levels used in most rows.
    ItemTest() { data().userInfo.userLevel = 10; }

    // Puts pieces (tier, level, wearer) into one equipment list.
    UserData::ItemList& Equip(int index, const std::vector<std::tuple<int, int, int>>& pieces) {
        UserData::ItemList items;
        int row = 100;
        for (const auto& [tier, level, wearer] : pieces)
            items.push_back(std::make_shared<Item>(ItemType::Equipment, 1, index, row++, 0, level, tier, wearer));
        data().ReplaceItemList(ItemType::Equipment, index, items, "test");
        return data().ownItemList.at(ItemType::Equipment).at(index);
    }
    // Works like Equip() for normal units, all of tier 0 and in no party, with rows from 200.
    UserData::ItemList& Units(int index, const std::vector<int>& levels) {
        UserData::ItemList items;
        int row = 200;
        for (int level : levels)
            items.push_back(std::make_shared<Item>(index, row++, 0, level, 0, CommonStatusInfo::NoSlots));
        data().ReplaceItemList(ItemType::Unit, index, items, "test");
        return data().ownItemList.at(ItemType::Unit).at(index);
    }
};

TEST_F(ItemTest, EquipmentLevelUpCostsGold) {
    Item& piece = *Equip(3, {{1, 3, -1}})[0];
    // Going from level 3 to 4 costs 500 * 4 = 2000 gold, so 1999 is one short and must change and
    // send nothing. With 2500, 500 is left.
    data().goodsinfo.gold = 1999;
    // Starts as true so that the refusal has to write false into it.
    bool isUp = true;
    piece.LevelUp(isUp);
    EXPECT_FALSE(isUp);
    EXPECT_TRUE(Sent().empty());
    data().goodsinfo.gold = 2500;
    piece.LevelUp(isUp);
    EXPECT_TRUE(isUp);
    EXPECT_EQ(piece.level, 4);
    EXPECT_EQ(data().goodsinfo.gold, 500);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].netWorkURLType, NetWorkURLType::POST_Achievement);
    // Money is sent as the amounts left, 500 gold and 0 vel, not as the price paid.
    EXPECT_EQ(sent[1].requestValue, (Values{500, 0}));
    EXPECT_EQ(sent[2].netWorkURLType, NetWorkURLType::POST_UseEquipments);
    EXPECT_EQ(sent[2].requestValue, (Values{true, 3, 100, 4, 1, -1}));
    piece.level = 10;
    piece.LevelUp(isUp);
    EXPECT_FALSE(isUp) << "the player's level caps the piece";
}

TEST_F(ItemTest, NormalUnitLevelUpSpendsNormalScrolls) {
    Item& unit = *Units(2, {4})[0];
    // A level-up costs level + 1 scrolls, so level 4 needs exactly the 5 held here. With none
    // left, isLevelUp() turns false.
    data().goodsinfo.experienceScroll[0] = 5;
    EXPECT_TRUE(unit.isLevelUp());
    bool isUp = false;
    unit.LevelUp(isUp);
    EXPECT_TRUE(isUp);
    EXPECT_EQ(unit.level, 5);
    EXPECT_EQ(data().goodsinfo.experienceScroll[0], 0);
    EXPECT_FALSE(unit.isLevelUp());
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().netWorkURLType, NetWorkURLType::POST_UseNormalCharacts);
    EXPECT_EQ(sent.back().requestValue, (Values{true, 2, 200, 5, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(ItemTest, RemovalRefundsTheLevelUpsAndRenumbers) {
    struct Case {
        int level;
        int gold;
        int scrolls;
    };
    // The refund is the sum of all steps paid since level 1. For level 4 that is 1000 + 1500 +
    // 2000 = 4500 gold, or 2 + 3 + 4 = 9 scrolls; level 1 has paid nothing.
    const std::vector<Case> cases{{1, 0, 0}, {2, 1000, 2}, {4, 4500, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        data().Clear();
        // Clearing the player data also drops the user level set by the fixture, so it is set
        // again.
        data().userInfo.userLevel = 10;
        UserData::ItemList& pieces = Equip(5, {{0, 1, -1}, {0, c.level, -1}, {0, 1, -1}});
        // Holding the pointer lets the test check that the very same piece moved from position 2
        // to 1.
        const std::shared_ptr<Item> last = pieces[2];
        data().DelEquipment(*pieces[1]);
        EXPECT_EQ(data().goodsinfo.gold, c.gold);
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(pieces[1], last);
        // The stored position must follow the move, or later lookups through listIndex would reach
        // the wrong item.
        EXPECT_EQ(last->listIndex, 1);

        UserData::ItemList& units = Units(7, {c.level, 1});
        data().DelUnit(*units[0]);
        EXPECT_EQ(data().goodsinfo.experienceScroll[0], 100 + c.scrolls);
        ASSERT_EQ(units.size(), 1u);
        EXPECT_EQ(units[0]->listIndex, 0);
    }
    // Lets the requests of the rows above go out and then drops them, so the check for none at the
    // end sees only the stranger's.
    Sent();
    net.sent.clear();
    // Has the kind of a real list but was never put into it.
    Item stranger(ItemType::Equipment, 1, 5, 1, 0, 4, 0, -1);
    engine::LogCapture log;
    data().DelEquipment(stranger);
    EXPECT_EQ(log.Count(engine::LogType::Error, "DelEquipment"), 1);
    EXPECT_TRUE(Sent().empty()) << "a piece that is not owned refunds nothing";
}

TEST_F(ItemTest, FindAbleItemLooksForABetterFreePiece) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, int>> pieces; // tier, level, wearer
        bool able;
    };
    const int me = 4;
    // Tier decides before level: a free tier 1 piece at level 1 beats a worn tier 0 piece at level
    // 9. Within one tier the higher level wins, and an equal piece is no improvement.
    const std::vector<Case> cases{
        {"empty list", {}, false},
        {"one free piece, nothing worn", {{0, 1, -1}}, true},
        {"wears the best", {{1, 3, me}, {1, 2, -1}}, false},
        {"wears a tie", {{1, 3, -1}, {1, 3, me}}, false},
        {"a free piece of a higher tier", {{0, 9, me}, {1, 1, -1}}, true},
        {"an equal tier with a higher level", {{1, 2, me}, {1, 3, -1}}, true},
        {"position 0 worn by another", {{3, 3, 9}, {1, 1, me}}, true},
        {"better pieces worn by others never count", {{0, 1, me}, {5, 5, 2}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Equip(6, c.pieces);
        EXPECT_EQ(data().FindAbleItem(ItemType::Equipment, 6, me), c.able);
    }
    // No list is filled for kind 20, and asking for it gives false.
    EXPECT_FALSE(data().FindAbleItem(ItemType::Equipment, 20, me));
}

TEST_F(ItemTest, WearingSendsTheWearer) {
    UserData::ItemList& pieces = Equip(1, {{0, 1, -1}, {2, 2, -1}});
    // WearItem() with true stores the wearer, and with false sets it back to -1; either call sends
    // the piece's full record.
    pieces[1]->WearItem(3, true);
    EXPECT_EQ(data().FindWearItem(ItemType::Equipment, 1, 3), pieces[1]);
    EXPECT_EQ(data().FindWearItem(ItemType::Equipment, 1, 8), nullptr);
    pieces[1]->WearItem(3, false);
    EXPECT_EQ(data().FindWearItem(ItemType::Equipment, 1, 3), nullptr);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // Row 101 belongs to the second piece, as Equip() numbers from 100.
    EXPECT_EQ(sent[0].requestValue, (Values{true, 1, 101, 2, 2, 3}));
    EXPECT_EQ(sent[1].requestValue, (Values{true, 1, 101, 2, 2, -1}));
}

// New items are sent with the flag false and row -1, at level 1. The third argument of AddUnit(),
// 7, does not appear in the record.
TEST_F(ItemTest, NewUnitsAndPiecesSendExactlyTheirRecords) {
    data().AddUnit(9, 2, 7);
    data().AddEquipment(11, 3);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].netWorkURLType, NetWorkURLType::POST_UseNormalCharacts);
    EXPECT_EQ(sent[0].hTTPMethodsType, HTTPMethods::POST);
    EXPECT_EQ(sent[0].requestValue, (Values{false, 9, -1, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(sent[1].netWorkURLType, NetWorkURLType::POST_UseEquipments);
    EXPECT_EQ(sent[1].requestValue, (Values{false, 11, -1, 1, 3, -1}));
}

TEST_F(ItemTest, PartiesAreFoundPerStageKind) {
    UserData::EnterSlotUnits party{};
    data().FindEnterSlotUnits(StageType::CampaignStage, party);
    for (const auto& member : party)
        EXPECT_EQ(member, nullptr);

    Unit& hero = *data().heroList[2];
    hero.GetUnit();
    hero.SetEnterSlot(StageType::CampaignStage, 0);
    // The slot is written directly, without a request, to show that an unowned hero is left out
    // even when its slot is set.
    data().heroList[8]->slotIndexs->at(0) = 1; // not owned: never in a party
    UserData::ItemList& units = Units(3, {1, 2});
    units[1]->SetEnterSlot(StageType::CampaignStage, 2);
    units[0]->SetEnterSlot(StageType::Weekly, 0);
    data().FindEnterSlotUnits(StageType::CampaignStage, party);
    EXPECT_EQ(party[0], data().heroList[2]);
    EXPECT_EQ(party[1], nullptr);
    EXPECT_EQ(party[2], units[1]);
    // The same array is filled again: position 0 held the hero and must now hold the unit of the
    // weekly party.
    data().FindEnterSlotUnits(StageType::Weekly, party);
    EXPECT_EQ(party[0], units[0]);

    const auto sent = Sent();
    // The two calls on the hero add up to one request, at position 0; each unit's slot change
    // sends its own.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].netWorkURLType, NetWorkURLType::POST_UseNormalCharacts);
    // Each stage kind has its own place among the slots after the tier: the campaign slot is at
    // position 5 and the weekly one at position 9, so setting one leaves the others at -1.
    EXPECT_EQ(sent[1].requestValue, (Values{true, 3, 201, 2, 0, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(sent[2].requestValue, (Values{true, 3, 200, 1, 0, -1, -1, -1, -1, 0, -1, -1, -1, -1, -1}));

    engine::LogCapture log;
    // Equipment cannot join a party; the attempt is logged as one error.
    Equip(0, {{0, 1, -1}})[0]->SetEnterSlot(StageType::CampaignStage, 0);
    EXPECT_EQ(log.Count(engine::LogType::Error, "no party slot"), 1);
}

} // namespace

} // namespace common_ItemTest
