#include "Runtime/Extensions/KesUtilExtensions.h"
#include "Runtime/ServerTime/MyExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using KesUtil::ServerTime::MyExtensions;

TEST(KesUtilExtensionsTest, ShortListsDrawNothing) {
    const std::mt19937 before = KesUtilExtensions::rng;
    std::vector<int> empty;
    std::vector<int> one{7};
    KesUtilExtensions::Shuffle(empty);
    KesUtilExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_TRUE(KesUtilExtensions::rng == before);
}

TEST(KesUtilExtensionsTest, TwoElementsSwapOnlyWhenTheDrawIsZero) {
    for (int round = 0; round < 8; ++round) {
        std::mt19937 copy = KesUtilExtensions::rng;
        const long long k = std::uniform_int_distribution<long long>(0, 1)(copy);
        std::vector<int> list{1, 2};
        EXPECT_EQ(&KesUtilExtensions::Shuffle(list), &list);
        EXPECT_EQ(list, k == 0 ? (std::vector<int>{2, 1}) : (std::vector<int>{1, 2}));
        EXPECT_TRUE(KesUtilExtensions::rng == copy);
    }
}

TEST(KesUtilExtensionsTest, ShuffleKeepsTheElements) {
    std::array<int, 6> fixed{1, 2, 3, 4, 5, 6};
    KesUtilExtensions::Shuffle(fixed);
    std::vector<int> growable{1, 2, 3, 4, 5, 6};
    MyExtensions::Shuffle(growable);
    std::sort(fixed.begin(), fixed.end());
    std::sort(growable.begin(), growable.end());
    EXPECT_EQ(fixed, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(growable, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(KesUtilExtensionsTest, TheTwoShufflesUseSeparateGenerators) {
    const std::mt19937 before = KesUtilExtensions::rng;
    std::vector<int> list{1, 2, 3};
    MyExtensions::Shuffle(list);
    EXPECT_TRUE(KesUtilExtensions::rng == before);
}
