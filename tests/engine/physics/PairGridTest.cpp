#include "engine/physics/PairGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::vector<std::pair<int, int>> AllPairs(const std::vector<Aabb>& boxes) {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        for (int j = i + 1; j < static_cast<int>(boxes.size()); ++j)
            if (boxes[i].Overlaps(boxes[j])) pairs.emplace_back(i, j);
    return pairs;
}

std::vector<Aabb> Scatter(int count, float fieldHalfX, float fieldHalfY, float minSize, float maxSize, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-fieldHalfX, fieldHalfX), y(-fieldHalfY, fieldHalfY),
        size(minSize, maxSize);
    std::vector<Aabb> boxes;
    for (int i = 0; i < count; ++i) {
        const float cx = x(random), cy = y(random), h = size(random) / 2;
        boxes.push_back({cx - h, cy - h, cx + h, cy + h});
    }
    return boxes;
}

TEST(PairGrid, FindsExactlyTheOverlappingPairsOnce) {
    struct Case {
        const char* name;
        std::vector<Aabb> boxes;
    };
    std::vector<Aabb> withGiant = Scatter(200, 4, 14, 0.1f, 0.5f, 3);
    withGiant.push_back({-3, -10, 3, 10});
    const Case cases[] = {
        {"battle field", Scatter(2000, 4, 14, 0.1f, 0.6f, 1)},
        {"crowded", Scatter(300, 1, 1, 0.2f, 0.8f, 2)},
        {"sparse", Scatter(50, 1000, 1000, 0.1f, 0.2f, 4)},
        {"one giant box among small ones", withGiant},
        {"identical boxes", std::vector<Aabb>(20, Aabb{0, 0, 1, 1})},
        {"edges touching", {{0, 0, 1, 1}, {1, 0, 2, 1}, {2, 1, 3, 2}, {5, 5, 6, 6}}},
        {"points", {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}}},
        {"single box", {{0, 0, 1, 1}}},
        {"none", {}},
    };
    PairGrid grid;
    for (const Case& c : cases) {
        const auto pairs = grid.FindPairs(c.boxes);
        std::vector<std::pair<int, int>> found(pairs.begin(), pairs.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, AllPairs(c.boxes)) << c.name;
    }
}

} // namespace
} // namespace engine
