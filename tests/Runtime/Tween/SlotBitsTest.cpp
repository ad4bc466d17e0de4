/*
 * Tests a growable set of indexes stored as bits in words, by marking indexes and walking the
 * result. The chosen numbers cluster around 64 and its multiples, where a search, a growth or a
 * shift has to carry from one word to the next. Walk turns a set into a sorted list, so each test
 * can compare whole sets.
 */
#include "Runtime/Tween/SlotBits.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Runtime_Tween_SlotBitsTest {

using KesUtil::Tween::SlotBits;

namespace {

// Every index of the set, walked with NextFrom from 0.
std::vector<int> Walk(const SlotBits& bits) {
    std::vector<int> found;
    // NextFrom includes the index it starts at, so the walk must go on from at + 1 or it would
    // find the same index forever. A negative result ends it.
    for (int at = bits.NextFrom(0); at >= 0; at = bits.NextFrom(at + 1)) {
        found.push_back(at);
    }
    return found;
}

} // namespace

TEST(SlotBitsTest, WalksTheSetInAscendingOrderAcrossWords) {
    SlotBits bits;
    bits.Resize(200);
    // Marked out of order, so the ascending result comes from the search and not from the order of
    // the calls.
    const std::vector<int> marked = {199, 0, 64, 63, 127, 128, 5};
    for (int index : marked) {
        bits.Set(index);
    }
    EXPECT_EQ(Walk(bits), (std::vector<int>{0, 5, 63, 64, 127, 128, 199}));
    bits.Reset(64);
    bits.Reset(0);
    EXPECT_EQ(Walk(bits), (std::vector<int>{5, 63, 127, 128, 199}));
    EXPECT_EQ(bits.NextFrom(129), 199);
    EXPECT_EQ(bits.NextFrom(200), -1) << "past the end";
    EXPECT_EQ(bits.NextFrom(1000), -1);
    SlotBits empty;
    EXPECT_EQ(empty.NextFrom(0), -1);
}

TEST(SlotBitsTest, GrowingKeepsTheSetAndAddsUnmarkedIndexes) {
    SlotBits bits;
    bits.Resize(10);
    bits.Set(9);
    // Growing from 10 to 130 adds whole words; the mark at 9 must survive and the new indexes must
    // start unmarked.
    bits.Resize(130);
    EXPECT_EQ(Walk(bits), (std::vector<int>{9}));
    bits.Set(129);
    EXPECT_TRUE(bits.Test(129));
    EXPECT_FALSE(bits.Test(128));
}

TEST(SlotBitsTest, ErasingAnIndexMovesTheHigherOnesDownByOne) {
    struct Case {
        std::string name;
        std::vector<int> marked;
        int erased;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"a marked index goes", {1, 2, 3}, 2, {1, 2}},
        {"an unmarked index goes", {1, 3, 4}, 2, {1, 2, 3}},
        {"the first index", {0, 1, 70}, 0, {0, 69}},
        {"the top of a word", {62, 63, 64, 65}, 63, {62, 63, 64}},
        {"the bottom of a word", {63, 64, 65, 128}, 64, {63, 64, 127}},
        {"bits cross two word borders", {10, 64, 128, 191, 192}, 20, {10, 63, 127, 190, 191}},
        {"below all marks", {100, 150}, 99, {99, 149}},
        {"above all marks", {3, 40}, 150, {3, 40}},
    };
    for (const Case& c : cases) {
        SlotBits bits;
        bits.Resize(200);
        for (int index : c.marked) {
            bits.Set(index);
        }
        // Erasing removes the position itself, with its mark if it had one. With 62 to 65 marked,
        // erasing 63 drops that mark and turns 64 and 65 into 63 and 64, so a bit crosses into the
        // lower word.
        bits.Erase(c.erased);
        EXPECT_EQ(Walk(bits), c.expected) << c.name;
    }
}

} // namespace Runtime_Tween_SlotBitsTest
