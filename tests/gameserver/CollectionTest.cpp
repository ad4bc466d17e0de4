// Heroes, normal units and equipment: records the client pushes, and merges the server carries out.
#include "TestServer.h"

#include <gtest/gtest.h>

namespace gameserver::test::gameserver_CollectionTest {
namespace {

using T = NetWorkURLType;

// Values of one normal unit push, in the order the body needs: stored flag, kind, row, level,
// tier, then ten party places. Only the first place can be set, the others stay -1; a
// campaignPlace of 1 comes back as "slot0" 1. A new record has no row yet and passes -1.
std::vector<RequestValue> UnitRecord(bool stored, int kind, int row, int level, int tier, int campaignPlace = -1) {
    std::vector<RequestValue> values{stored, kind, row, level, tier};
    for (int i = 0; i < 10; ++i)
        values.emplace_back(i == 0 ? campaignPlace : -1);
    return values;
}

// The list replies group their records under the kind written as text, so kind 7 is read from the
// array "7".
engine::Json Kind(const TestServer& test, const std::string& token, T list, int kind) {
    return test.Call(list, {}, token).body.GetArray(std::to_string(kind));
}

TEST(CollectionTest, ANewRecordGetsARowAndAStoredOneIsChangedInPlace) {
    TestServer test;
    const std::string token = test.Guest();
    ASSERT_TRUE(test.Call(T::POST_UseNormalCharacts, UnitRecord(false, 7, -1, 1, 2), token).Ok());
    // The same kind with another tier: the two records can be told apart, and the rank 2 checked
    // below shows that the older one is listed first.
    ASSERT_TRUE(test.Call(T::POST_UseNormalCharacts, UnitRecord(false, 7, -1, 1, 0), token).Ok());
    engine::Json units = Kind(test, token, T::Get_NormalCharacts, 7);
    ASSERT_EQ(units.Size(), 2u);
    const int row = units.At(0).GetInt("index");
    EXPECT_EQ(units.At(0).GetInt("rank"), 2);
    // The highest row of a kind is that of its last record; a kind without records answers -1.
    EXPECT_EQ(test.Call(T::Get_UnitMaxIndex, {std::string("7")}, token).body.GetInt("maxIndex"),
              units.At(1).GetInt("index"));
    EXPECT_EQ(test.Call(T::Get_UnitMaxIndex, {std::string("8")}, token).body.GetInt("maxIndex"), -1);

    ASSERT_TRUE(test.Call(T::POST_UseNormalCharacts, UnitRecord(true, 7, row, 4, 2, 1), token).Ok());
    units = Kind(test, token, T::Get_NormalCharacts, 7);
    ASSERT_EQ(units.Size(), 2u);
    EXPECT_EQ(units.At(0).GetInt("lv"), 4);
    EXPECT_EQ(units.At(0).GetInt("slot0"), 1);

    struct Case {
        const char* what;
        std::vector<RequestValue> values;
    };
    // The first five cases each spoil one value of an update to the stored row that would
    // otherwise pass; the last one asks for a new record.
    const Case refused[] = {
        {"a row of another kind", UnitRecord(true, 8, row, 4, 2)},
        {"a row that does not exist", UnitRecord(true, 7, 9999, 4, 2)},
        {"level 0", UnitRecord(true, 7, row, 0, 2)},
        {"a tier past the top", UnitRecord(true, 7, row, 4, 6)},
        {"a party place past 2", UnitRecord(true, 7, row, 4, 2, 3)},
        {"kind 15", UnitRecord(false, 15, -1, 1, 0)},
    };
    for (const Case& c : refused)
        EXPECT_EQ(test.Call(T::POST_UseNormalCharacts, c.values, token).statusCode, 403) << c.what;
    // Written by hand, because UnitRecord describes a single record.
    EXPECT_EQ(
        test.Raw("POST", "/user/setNormalCharact", R"({"7": {"lv": 1, "rank": 0}, "8": {"lv": 1, "rank": 0}})", token)
            .statusCode,
        403)
        << "two records at once";
    // The list was read after the last accepted change, so comparing the whole text covers each
    // field of both records.
    EXPECT_EQ(Kind(test, token, T::Get_NormalCharacts, 7).Dump(), units.Dump());

    // Equipment values are stored flag, kind, row, level, tier and the hero that wears it, with -1
    // for no hero.
    ASSERT_TRUE(test.Call(T::POST_UseEquipments, {false, 12, -1, 1, 1, 3}, token).Ok());
    const engine::Json pieces = Kind(test, token, T::Get_Equipments, 12);
    ASSERT_EQ(pieces.Size(), 1u);
    EXPECT_EQ(pieces.At(0).GetInt("heroN"), 3);
    EXPECT_EQ(test.Call(T::POST_UseEquipments, {true, 12, pieces.At(0).GetInt("index"), 1, 1, 12}, token).statusCode,
              403)
        << "hero 12 does not exist";
}

TEST(CollectionTest, AMergeRaisesTheFirstItemAndRemovesTheOtherTwo) {
    TestServer test;
    const std::string token = test.Guest();
    // Six pieces of tier 0 with levels 1 to 6, so a level tells which piece survived a merge. The
    // seventh, added after them, has tier 1.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(test.Call(T::POST_UseEquipments, {false, 3, -1, 1 + i, 0, -1}, token).Ok());
    ASSERT_TRUE(test.Call(T::POST_UseEquipments, {false, 3, -1, 1, 1, -1}, token).Ok());
    const engine::Json pieces = Kind(test, token, T::Get_Equipments, 3);
    std::vector<int> rows;
    for (std::size_t i = 0; i < pieces.Size(); ++i)
        rows.push_back(pieces.At(i).GetInt("index"));

    // Each merge takes four numbers: the kind, the row that is kept and the two rows that are used
    // up.
    struct Case {
        const char* what;
        std::vector<std::int32_t> quadruples;
    };
    // In the second case the first triple would pass alone; the unchanged list checked below shows
    // that it is not carried out when the other is refused.
    const Case refused[] = {
        {"an item twice", {3, rows[0], rows[1], rows[1]}},
        {"an item in two triples", {3, rows[0], rows[1], rows[2], 3, rows[2], rows[3], rows[4]}},
        {"items of another tier", {3, rows[0], rows[1], rows[6]}},
        {"the wrong kind", {4, rows[0], rows[1], rows[2]}},
        {"a row not held", {3, rows[0], rows[1], 9999}},
    };
    for (const Case& c : refused) {
        // The request carries the number of merges ahead of the list, so eight numbers are sent as
        // 2 merges.
        const int merges = static_cast<int>(c.quadruples.size() / 4);
        EXPECT_EQ(test.Call(T::POST_UseEquipmentMerge, {merges, c.quadruples}, token).statusCode, 403) << c.what;
    }
    EXPECT_EQ(Kind(test, token, T::Get_Equipments, 3).Dump(), pieces.Dump()) << "a refused merge changes nothing";

    // The second triple names rows[5] first although its row is the highest of the three: the
    // order in the request decides which piece is kept, not the order of the rows.
    ASSERT_TRUE(test.Call(T::POST_UseEquipmentMerge,
                          {2, std::vector<std::int32_t>{3, rows[0], rows[1], rows[2], 3, rows[5], rows[3], rows[4]}},
                          token)
                    .Ok());
    const engine::Json merged = Kind(test, token, T::Get_Equipments, 3);
    // Seven pieces less two for each of the two merges leaves three, the last being the tier 1
    // piece that took no part.
    ASSERT_EQ(merged.Size(), 3u);
    EXPECT_EQ(merged.At(0).GetInt("index"), rows[0]);
    EXPECT_EQ(merged.At(0).GetInt("rank"), 1);
    EXPECT_EQ(merged.At(0).GetInt("lv"), 1) << "the kept item keeps its level";
    EXPECT_EQ(merged.At(1).GetInt("index"), rows[5]);
    EXPECT_EQ(merged.At(1).GetInt("lv"), 6);
    EXPECT_EQ(merged.At(2).GetInt("index"), rows[6]);
}

TEST(CollectionTest, AHeroOnceUnlockedStaysUnlocked) {
    TestServer test;
    const std::string token = test.Guest();
    // Values for hero 5: owned flag, level, tier, 12 pieces, then ten party places of which only
    // the fourth is set, to 0.
    auto hero = [](bool owned, int level, int tier) {
        std::vector<RequestValue> values{5, owned, level, tier, 12};
        for (int i = 0; i < 10; ++i)
            values.emplace_back(i == 3 ? 0 : -1);
        return values;
    };
    ASSERT_TRUE(test.Call(T::POST_UseHeroCharacts, hero(true, 2, 1), token).Ok());
    // The push without ownership is accepted and its level 3 is stored, but the owned flag from
    // the first push remains.
    ASSERT_TRUE(test.Call(T::POST_UseHeroCharacts, hero(false, 3, 1), token).Ok());
    const engine::Json heroes = test.Call(T::Get_HeroCharacts, {}, token).body.GetArray("heros");
    // The reply lists all 12 heroes although only one was pushed, and hero 5 is found at position
    // 5.
    ASSERT_EQ(heroes.Size(), 12u);
    const engine::Json data = heroes.At(5).GetObject("heroData");
    EXPECT_EQ(data.GetInt("heroN"), 5);
    EXPECT_TRUE(data.GetBool("isHave"));
    EXPECT_EQ(data.GetInt("lv"), 3);
    EXPECT_EQ(data.GetInt("hPiece"), 12);
    EXPECT_EQ(data.GetInt("slot3"), 0);
    EXPECT_EQ(test.Call(T::POST_UseHeroCharacts, hero(true, 3, 6), token).statusCode, 403) << "hero tiers end at 5";
}

} // namespace
} // namespace gameserver::test::gameserver_CollectionTest
