/*
 * These tests check shuffling, the measuring of a rectangle and vector conversions. The shuffle
 * tests copy the public generator KesUtilExtensions::rng and compare states afterwards, which
 * shows exactly what was drawn without fixing a seed. The measuring test needs a TestWorld alive
 * while it creates its objects.
 */
#include "Runtime/Extensions/KesUtilExtensions.h"
#include "Runtime/ServerTime/MyExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Runtime_Extensions_KesUtilExtensionsTest {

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
        // The copy predicts the draw with the same distribution and bounds. A k of 0 swaps the
        // last element with the first, giving {2, 1}; a k of 1 leaves {1, 2}. Equal states at the
        // end prove that Shuffle drew this once and nothing more.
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
    // Sorting removes the random order, so the comparison shows only that no element was lost or
    // doubled.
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

TEST(KesUtilExtensionsTest, CalculateSizeMeasuresBetweenWorldCorners) {
    engine::test::TestWorld world;
    struct Case {
        float rotationZ;
        float width, height;
    };
    // Expected sizes are given before the scale of 2. They are signed differences between corners,
    // not lengths: unrotated gives 400 by 200, a half turn gives -400 by -200, and at 90 degrees
    // the bottom edge has no x extent and the side edge no y extent, so both are 0.
    const Case cases[] = {{0.0f, 200.0f, 100.0f}, {90.0f, 0.0f, 0.0f}, {180.0f, -200.0f, -100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotationZ);
        auto* rect = static_cast<engine::RectTransform*>(engine::GameObject::CreateRect("Panel")->transform());
        rect->SetSizeDelta({200.0f, 100.0f});
        rect->SetLocalScale({2.0f, 2.0f, 1.0f});
        rect->SetEulerAngles({0.0f, 0.0f, c.rotationZ});
        const engine::Vector2 size = KesUtilExtensions::CalculateSize(*rect);
        EXPECT_NEAR(size.x, c.width * 2.0f, 0.01f);
        EXPECT_NEAR(size.y, c.height * 2.0f, 0.01f);
    }
}

TEST(KesUtilExtensionsTest, VectorConversionsTruncateTowardZero) {
    struct Case {
        engine::Vector3 from;
        engine::Vector2Int to;
    };
    // Negative values tell truncation from rounding down: -2.9 becomes -2, not -3, and -0.5
    // becomes 0, not -1. The z value is dropped.
    for (const Case& c : {Case{{2.9f, -2.9f, 5.0f}, {2, -2}}, Case{{-0.5f, 0.99f, 0.0f}, {0, 0}},
                          Case{{-7.0f, 3.0f, -1.0f}, {-7, 3}}}) {
        EXPECT_EQ(KesUtilExtensions::ConvertToVector2Int(c.from), c.to);
        EXPECT_EQ(KesUtilExtensions::ToVector2Int(c.from), c.to);
        const engine::Vector2 flat{c.from.x, c.from.y};
        EXPECT_EQ(KesUtilExtensions::ConvertToVector2Int(flat), c.to);
        EXPECT_EQ(KesUtilExtensions::ToVector2Int(flat), c.to);
    }
    const engine::Vector2 back = KesUtilExtensions::ConvertToVector2(engine::Vector2Int{3, -4});
    EXPECT_EQ(back.x, 3.0f);
    EXPECT_EQ(back.y, -4.0f);
    const engine::Vector2 same = KesUtilExtensions::ToVector2(engine::Vector2Int{3, -4});
    EXPECT_EQ(same.x, 3.0f);
    EXPECT_EQ(same.y, -4.0f);
}

} // namespace Runtime_Extensions_KesUtilExtensionsTest
