// The triple search of a merge-all: free items of the kind and tier from the list's end, the
// highest level kept first, each item taken once, four values per triple.
#include "popups/merge/MergeTriples.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace popups_merge_MergeTriplesTest {

namespace {

using List = std::vector<std::shared_ptr<Item>>;

std::shared_ptr<Item> Unit(int row, int level, int tier = 1) {
    return std::make_shared<Item>(2, row, 0, level, tier, CommonStatusInfo::NoSlots);
}

TEST(MergeTriplesTest, TheHighestLevelIsKeptFirstAndTheEarlierOfEqualLevelsInTakenOrder) {
    struct Case {
        const char* name;
        std::vector<int> levels; // in list order; taken from the end
        std::vector<int> rows;   // expected triple rows, kept first
    };
    // Rows are 10 + list position; the walk takes the last three first.
    const Case cases[] = {
        {"levels 3, 7, 7 in taken order", {7, 7, 3}, {11, 12, 10}},
        {"the first taken is highest", {1, 1, 9}, {12, 11, 10}},
        {"the third taken is highest", {9, 1, 1}, {10, 11, 12}},
        {"all equal keep the taken order", {4, 4, 4}, {12, 11, 10}},
        {"the second wins when higher than the first", {1, 5, 3}, {11, 12, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List list;
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            list.push_back(Unit(10 + static_cast<int>(i), c.levels[i]));
        MergeTriples triples(1);
        ASSERT_TRUE(triples.Take(list, 2, 1));
        EXPECT_EQ(triples.Values(), (std::vector<std::int32_t>{2, c.rows[0], c.rows[1], c.rows[2]}));
        ASSERT_EQ(triples.Items().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(triples.Items()[i]->severTableIndex, c.rows[i]);
    }
}

TEST(MergeTriplesTest, OnlyFreeItemsOfTheTierAreTakenAndEachOnce) {
    List list;
    for (int row = 1; row <= 7; ++row)
        list.push_back(Unit(row, 1));
    (*list[6]->slotIndexs)[0] = 0; // in a party
    list[5]->tier = 2;             // another tier
    MergeTriples triples(3);
    ASSERT_TRUE(triples.Take(list, 2, 1));
    EXPECT_EQ(triples.Values(), (std::vector<std::int32_t>{2, 5, 4, 3}));
    EXPECT_FALSE(triples.Take(list, 2, 1)) << "rows 1 and 2 are left";
    EXPECT_EQ(triples.Count(), 1);
    EXPECT_EQ(triples.Values().size(), 4u) << "a failed take writes nothing";
}

TEST(MergeTriplesTest, AMergeTakesFreeItemsOfTierFourOrLower) {
    auto unit = Unit(1, 1, 4);
    EXPECT_TRUE(MergeTriples::Takeable(*unit));
    unit->tier = 5;
    EXPECT_FALSE(MergeTriples::Takeable(*unit));
    unit->tier = 0;
    (*unit->slotIndexs)[3] = 2;
    EXPECT_FALSE(MergeTriples::Takeable(*unit)) << "in a party";

    Item piece(ItemType::Equipment, 1, 4, 9, 0, 1, 0, -1);
    EXPECT_TRUE(MergeTriples::Takeable(piece));
    piece.useState = 3;
    EXPECT_FALSE(MergeTriples::Takeable(piece)) << "worn";
    EXPECT_FALSE(MergeTriples::Takeable(Item(0, 0, 5))) << "a material";
}

} // namespace

} // namespace popups_merge_MergeTriplesTest
