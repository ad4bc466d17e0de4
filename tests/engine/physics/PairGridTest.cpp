/*
 * Checks PairGrid against plain loops that test every pair of boxes with Aabb::Overlaps. One test
 * asks for the pairs within a single set, the other files one set under ids and looks up the boxes
 * of a second set. Each round builds the grid anew, clears the list and then searches, since the
 * searches add to the list. Results are compared as sorted vectors, so a pair reported twice fails
 * just like a missing one.
 */
#include "engine/physics/PairGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace engine::engine_physics_PairGridTest {
namespace {

// The loops give the smaller index first and the pairs in ascending order, so the result needs no
// sort before it is compared.
std::vector<std::pair<int, int>> AllPairs(const std::vector<Aabb>& boxes) {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        for (int j = i + 1; j < static_cast<int>(boxes.size()); ++j)
            if (boxes[i].Overlaps(boxes[j])) pairs.emplace_back(i, j);
    return pairs;
}

// Makes square boxes with their centres inside the field, so a box may stick out by half its side:
// one of side 0.6 centred at x = 4 reaches 4.3. A fixed seed repeats the same boxes on every run.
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
    // The giant is 6 by 20 among boxes of at most 0.5, and has index 200, the last.
    withGiant.push_back({-3, -10, 3, 10});
    // The 20 identical boxes must give 20 * 19 / 2 = 190 pairs, each once, however many cells they
    // share. In the case of touching edges, boxes 0 and 1 share the edge x = 1, and boxes 1 and 2
    // only the corner (2, 1).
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
    // One grid and one list for every case, as a physics step reuses them.
    PairGrid grid;
    PairGrid::PairList list;
    for (const Case& c : cases) {
        grid.Build(c.boxes);
        list.Clear();
        grid.FindPairs(list);
        std::vector<std::pair<int, int>> found;
        // The grid may name a pair in either order, so the smaller index is put first, as in
        // AllPairs.
        for (const auto& [i, j] : list.pairs())
            found.emplace_back(std::min(i, j), std::max(i, j));
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, AllPairs(c.boxes)) << c.name;
    }
}

// Boxes of one set looked up in the grid of another: every overlapping filed box once, named by
// the ids given, whatever the size and place of the box looked up.
TEST(PairGrid, FindOverlapsFindsEveryFiledBoxTheBoxOverlaps) {
    struct Case {
        const char* name;
        std::vector<Aabb> filed;
        std::vector<Aabb> looked;
    };
    std::vector<Aabb> withGiant = Scatter(300, 4, 14, 0.1f, 0.3f, 5);
    withGiant.push_back({-4, -14, -3.5f, 14});
    // The last case is filled in below and found by its position, so new cases belong before it.
    // "nothing filed" follows a case that files the very box it looks up: a box left over from
    // that build would show up as a pair.
    Case cases[] = {
        {"shots against enemies", Scatter(400, 4, 14, 0.1f, 0.3f, 6), Scatter(90, 4, 14, 0.6f, 1.2f, 7)},
        {"enemies against shots", Scatter(90, 4, 14, 0.6f, 1.2f, 7), Scatter(400, 4, 14, 0.1f, 0.3f, 6)},
        {"a filed wall", withGiant, Scatter(100, 4, 14, 0.2f, 0.8f, 8)},
        {"walls looked up",
         Scatter(300, 4, 14, 0.1f, 0.3f, 9),
         {{-4.5f, -15, -3.8f, 15}, {3.8f, -15, 4.5f, 15}, {-100, -100, 100, 100}}},
        {"edges and corners touching",
         {{0, 0, 1, 1}, {2, 2, 3, 3}},
         {{1, 1, 2, 2}, {-1, 0, 0, 1}, {3, 3, 4, 4}, {1.5f, 1.5f, 1.5f, 1.5f}}},
        {"far away and reaching far out",
         Scatter(50, 1, 1, 0.1f, 0.2f, 10),
         {{50, 50, 51, 51}, {-1e30f, -0.5f, -0.9f, 0.5f}, {0.9f, -1e30f, 1e30f, 1e30f}}},
        {"one filed box", {{0, 0, 1, 1}}, {{0.5f, 0.5f, 2, 2}, {1.5f, 0, 2, 1}}},
        {"nothing filed", {}, {{0, 0, 1, 1}}},
        {"cell-sized boxes touched far from the origin", {}, {}},
    };
    // Boxes of exactly the cell size far from the origin, each touched at its right edge.
    Case& touching = cases[std::size(cases) - 1];
    for (int k = 0; k < 40; ++k) {
        // Floats of this size are 1/128 apart, so x starts at 100000.3671875 and adding 1 or 0.25
        // stays exact. Box k's right edge is therefore exactly box k + 1's left edge, and the box
        // looked up has its lower left corner at the top of that shared edge, where an error in
        // choosing cells would lose a touch.
        const float x = 100000.37f + static_cast<float>(k);
        touching.filed.push_back({x, 0, x + 1, 1});
        touching.looked.push_back({x + 1, 1, x + 1.25f, 1.25f});
    }
    PairGrid grid;
    PairGrid::PairList list;
    for (const Case& c : cases) {
        // Ids that are not the indices, as a layer's boxes are named by their entries.
        std::vector<uint32_t> ids;
        // Filed box 2 gets id 1006, for example, so a search that returned the index 2 instead
        // would fail.
        for (size_t i = 0; i < c.filed.size(); ++i)
            ids.push_back(static_cast<uint32_t>(1000 + 3 * i));
        grid.Build(c.filed, ids);
        list.Clear();
        // The number k passed here comes back as the first of each pair, the id of the filed box
        // as the second.
        for (size_t k = 0; k < c.looked.size(); ++k)
            grid.FindOverlaps(c.looked[k], static_cast<uint32_t>(k), list);
        std::vector<std::pair<uint32_t, uint32_t>> found(list.pairs().begin(), list.pairs().end());
        std::sort(found.begin(), found.end());
        // Filled by rising k and then rising id, so it is already in the order that found is
        // sorted into.
        std::vector<std::pair<uint32_t, uint32_t>> expected;
        for (size_t k = 0; k < c.looked.size(); ++k)
            for (size_t i = 0; i < c.filed.size(); ++i)
                if (c.looked[k].Overlaps(c.filed[i])) expected.emplace_back(static_cast<uint32_t>(k), ids[i]);
        EXPECT_EQ(found, expected) << c.name;
    }
}

} // namespace
} // namespace engine::engine_physics_PairGridTest
